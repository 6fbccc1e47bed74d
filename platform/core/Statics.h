#pragma once
#include <functional>

namespace engine {

// Class-level state (static `instance` fields, process-wide flags) registers a reset here, so each
// test world starts from a fresh process state.
class Statics {
public:
    static void OnReset(std::function<void()> reset);
    static void ResetAll();
};

// Registers a reset at static-initialisation time: ENGINE_STATIC_RESET(menu_isStarted) { menu::isStarted = false; }
#define ENGINE_STATIC_RESET(id)                                                  \
    static void engine_static_reset_##id();                                      \
    static const bool engine_static_reset_reg_##id = (::engine::Statics::OnReset( \
                                                          engine_static_reset_##id), \
                                                      true);                     \
    static void engine_static_reset_##id()

}  // namespace engine
