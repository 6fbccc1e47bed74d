/*
 * Builds one page of a paged table from a template: it names and tags the copy, stretches it over
 * its parent, records its index and fixes its column count. ScrollSlider later finds pages by the
 * "Group" tag and sorts them by name, so both must be set here.
 */
#include "coloring/Group.h"

#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/ui/GridLayoutGroup.h"

namespace Tintery {

std::string PageObjectName(const std::string& prefix, int groupIndex) {
    char digits[16];
    // Sixteen bytes hold any 32-bit number with its sign and terminator, so nothing is cut; index
    // 11 gives "12".
    std::snprintf(digits, sizeof digits, "%02d", groupIndex + 1);
    return prefix + digits;
}

engine::GameObject* Group::CreateGroup(const engine::Template& levelsGroupPrefab,
                                       engine::Transform* groupsParent, int groupIndex, int columnsPerGroup) {
    engine::GameObject* page = engine::Resources::Instantiate(levelsGroupPrefab, groupsParent);
    if (!page) return nullptr;
    page->setName(PageObjectName("Group-", groupIndex));
    page->setTag("Group");
    page->transform().setLocalScale({1, 1, 1});
    if (engine::RectTransform* rt = page->rectTransform()) {
        rt->setOffsetMin({0, 0});
        rt->setOffsetMax({0, 0});
    }
    // A template that already carries a Group keeps it, so the page does not end up with two
    // differing indexes.
    Group* group = page->GetComponent<Group>();
    if (!group) group = &page->AddComponent<Group>();
    group->Index = groupIndex;
    if (auto* grid = page->GetComponent<engine::GridLayoutGroup>()) {
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = columnsPerGroup;
    }
    return page;
}

}  // namespace Tintery
