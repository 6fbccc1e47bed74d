#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Resources.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Tintery {

// A page of a paged table; pages are named "Group-01", "Group-02", ... so name order is page order.
class Group : public engine::Component {
public:
    int Index = 0;  // 0-based page index

    // Builds page `groupIndex` from the template under `groupsParent`, its grid fixed to
    // `columnsPerGroup` columns. nullptr when the template is empty.
    static engine::GameObject* CreateGroup(const engine::Template& levelsGroupPrefab,
                                           engine::Transform* groupsParent, int groupIndex,
                                           int columnsPerGroup);
};

// "Group-01" for page index 0: the 1-based number with at least two digits.
std::string PageObjectName(const std::string& prefix, int groupIndex);

}  // namespace Tintery
