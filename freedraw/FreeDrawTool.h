#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/render/LineRenderer.h"

namespace engine {
class AudioClip;
class Material;
class Transform;
}  // namespace engine

namespace Doodlery::Logic {

enum class ToolFeature : int32_t { Line = 0, Fill = 1, Stamp = 2, Hand = 3 };

// A tool button of the drawing board and what drawing with it means. The button also carries an
// image (the tool's icon) and an animator (its selected look).
class FreeDrawTool : public engine::Component {
public:
    ToolFeature feature = ToolFeature::Line;
    // The cursor shows the tool's own icon, and choosing a content leaves the icon alone.
    bool useAsCursor = false;
    // The button carries the content that becomes current with the tool.
    bool useAsToolContent = false;
    bool createPaintLines = false;  // strokes grow drips
    bool roundedEdges = true;       // strokes keep round caps; a tap leaves a dot
    bool enableContentsShadow = true;
    bool repeatedTexture = false;  // strokes wear the content's picture instead of drawMaterial
    std::shared_ptr<engine::Material> drawMaterial;
    float lineThicknessFactor = 1.0f;
    engine::LineRenderer::LineTextureMode lineTextureMode = engine::LineRenderer::LineTextureMode::Stretch;
    bool showContents = false;
    engine::Vec2 sliderContentsCellSize{0, 0};
    engine::Vec2 sliderContentsSpacing{0, 10};
    // Shared across tools: choosing content i makes every tool show its own content i.
    int32_t selectedContentIndex = 0;
    float contentRotation = 135;  // degrees, given to the content buttons when they are built
    float cursorRotation = 50;    // degrees, of the cursor while it shows this tool's picture
    // The content buttons, index for index as built from contentTemplates at scene start; an entry
    // is empty where its template is empty or makes no FreeDrawToolContent.
    std::vector<engine::Ref<engine::Transform>> contents;
    std::vector<engine::Template> contentTemplates;
    std::shared_ptr<engine::AudioClip> audioClip;  // played for every stamp

    void EnableSelection();
    void DisableSelection();
};

}  // namespace Doodlery::Logic
