#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

// Scene data of the cross-promotion panel.
namespace promo_scenes {

// The promotion controller on its own screen canvas, above every scene's, with the item and list
// templates. The menu scene holds it; it survives scene loads, and a copy made by a later menu
// removes itself.
engine::GameObject& MakePushController(engine::World& w);

// The templates on their own, as the controller makes them.
engine::GameObject* BuildPushItem(engine::World& w);
engine::GameObject* BuildPushList(engine::World& w);

}  // namespace promo_scenes
