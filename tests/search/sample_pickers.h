#pragma once

// What the picker tests share: the small sample's system opened as the main window's loading
// opens it, and pickers bound as the main window binds them.

#include "core/app_state.h"
#include "core/database.h"
#include "platform/controls/selector.h"
#include "platform/controls/vp_combo_box.h"
#include "support/sample_disk.h"

#include <QComboBox>
#include <QWidget>

namespace tavlino::test {

// Opens Zuruzez of the small sample with HebrewDisplay as given and the English interface.
inline bool openSampleSystem(bool hebrewDisplay)
{
    AppState& s = appState();
    s.DataRoot = test::sampleDisk() + QStringLiteral("/Tavlino/");
    s.HebrewDisplay = hebrewDisplay;
    s.HebrewInterface = false;
    SelectSystem(QStringLiteral("Zuruzez"));
    return OpenSystemDatabases() && OpenSystemTables();
}

// An editable picker in window: the native member right to left, the left-to-right one visual.
inline platform::ComboSelector* samplePicker(QWidget& window)
{
    auto* native = new platform::NativeComboBox(&window);
    native->setEditable(true);
    return platform::bindSelector(native, new platform::VPComboBox(&window),
                                  !appState().HebrewDisplay);
}

} // namespace tavlino::test
