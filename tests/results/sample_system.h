#pragma once

#include "core/app_state.h"
#include "core/database.h"
#include "support/fresh_program.h"
#include "support/sample_disk.h"

#include <gtest/gtest.h>

namespace tavlino::test {

// The small sample's system Zuruzez, opened as the program opens a chosen system, in a fresh
// program folder; Hebrew display and interface follow the test's parameter.
class SampleSystemTest : public ::testing::TestWithParam<bool>
{
protected:
    test::FreshProgram programDir;

    void SetUp() override
    {
        AppState& s = appState();
        s.DataRoot = sampleDisk() + QStringLiteral("/Tavlino/");
        s.HebrewDisplay = GetParam();
        s.HebrewInterface = GetParam();
        SelectSystem(QStringLiteral("Zuruzez"));
        ASSERT_TRUE(OpenSystemDatabases());
        ASSERT_TRUE(OpenSystemTables());
    }

    void TearDown() override { CloseSystemDatabases(); }
};

} // namespace tavlino::test
