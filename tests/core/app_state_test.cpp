/*
 * Checks that resetAppState restores option defaults, both for the two options just changed and
 * for options left untouched.
 */
#include "core/app_state.h"

#include <gtest/gtest.h>

namespace tavlino {

TEST(AppState, ResetRestoresEveryOptionDefault)
{
    appState().DataDrive = QStringLiteral("/media/cdrom");
    appState().BeepingMessages = false;
    resetAppState();
    EXPECT_TRUE(appState().DataDrive.isEmpty());
    EXPECT_TRUE(appState().BeepingMessages);
    EXPECT_TRUE(appState().ShowToolbar);
    EXPECT_TRUE(appState().IsNtPlatform);
    EXPECT_TRUE(appState().DbExclusive);
    EXPECT_FALSE(appState().HelpEditMode);
}

} // namespace tavlino
