#pragma once

#include "core/services.h"
#include "platform/windows/window_base.h"

#include <array>
#include <cstdint>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tavlino {

// The print options of the Teshuva window: the Teshuva text, its related concepts or both, and
// of the text the whole Teshuva or only the selected text. The caller sets bAnyTextSelected,
// shows the window modally and reads iPartToPrint (and iTextToPrint) once it has closed.
class frmPrint : public platform::WindowBase
{
    Q_OBJECT

public:
    explicit frmPrint(QWidget* parent = nullptr);

    // Parts to print.
    static constexpr int16_t Nothing = -1;
    static constexpr int16_t TeshuvaText = 0;
    static constexpr int16_t RelatedConcepts = 1;
    static constexpr int16_t Both = 2;
    // Texts to print.
    static constexpr int16_t FullTeshuva = 0;
    static constexpr int16_t SelectedText = 1;

    bool bAnyTextSelected = false;
    int16_t iPartToPrint = Nothing;
    int16_t iTextToPrint = FullTeshuva;

    QLabel* Label1;
    std::array<QRadioButton*, 3> optMode;
    QGroupBox* Frame1;
    std::array<QRadioButton*, 2> optSel;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

protected:
    void load() override;
    void activate() override;
    void exitWindow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseMode(int index);
    void ok();

    int16_t chosenPart = Both;
    int16_t chosenText = FullTeshuva;
};

// The Teshuva window's choice of what to print, from frmPrint shown modally.
TeshuvaPrintChoice ChooseWhatToPrint(bool anyTextSelected);

} // namespace tavlino
