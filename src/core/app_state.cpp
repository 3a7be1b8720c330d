/*
 * Keeps one AppState, made on first call; resetAppState assigns a default-constructed one over it.
 */
#include "core/app_state.h"

namespace tavlino {

namespace {
AppState& instance()
{
    static AppState state;
    return state;
}
} // namespace

AppState& appState()
{
    return instance();
}

void resetAppState()
{
    instance() = AppState {};
}

} // namespace tavlino
