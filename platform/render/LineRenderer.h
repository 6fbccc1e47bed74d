#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Gradient.h"
#include "platform/render/Material.h"
#include "platform/render/Vertex.h"

namespace engine {

// A polyline with width and colour varying along its length, drawn as a triangle list (BuildMesh).
class LineRenderer : public Component {
public:
    LineRenderer();
    ~LineRenderer() override;

    enum class LineTextureMode { Stretch, Tile };

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Growing adds points at the origin; negative counts read as zero.
    void setPositionCount(int count);
    void SetPosition(int index, Vec3 p);  // out of range: ignored
    Vec3 GetPosition(int index) const;    // out of range: zero
    void SetPositions(const std::vector<Vec3>& points) { positions_ = points; }
    const std::vector<Vec3>& positions() const { return positions_; }

    float startWidth = 1.f;
    float endWidth = 1.f;
    float widthMultiplier = 1.f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    // When it has keys it replaces startColor/endColor.
    Gradient colorGradient;
    int numCapVertices = 0;     // > 0: round ends with this many extra points each
    int numCornerVertices = 0;  // 0: mitred corners (bevelled when very sharp); > 0: rounded
    LineTextureMode textureMode = LineTextureMode::Stretch;
    bool useWorldSpace = true;  // false: points are local to the transform
    bool loop = false;          // join the last point back to the first
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    std::shared_ptr<Material> material;

    // t is the fraction of the length from the first point.
    float WidthAt(float t) const { return math::Lerp(startWidth, endWidth, t) * widthMultiplier; }
    Color ColorAt(float t) const;

    // Triangle list in world space (every three vertices one triangle). u runs along the line (0..1 when
    // stretched, world units when tiled), v across it (0 on the left of the direction of travel, 1 on the
    // right). A line whose points all coincide draws a dot when it has round caps.
    std::vector<Vertex> BuildMesh() const;

private:
    std::vector<Vec3> positions_;
};

}  // namespace engine
