/*
 * Shows the print options of the Teshuva window and hands the choice back to the caller.
 * ChooseWhatToPrint builds the window over the active window, passes in whether any text is
 * selected and runs it modally. load then sets the captions, directions and fonts and resets the
 * choice, and activate checks the default options, whose toggled handlers fill chosenPart and
 * chosenText. Print, or a double click on a part option, copies that choice into iPartToPrint and
 * iTextToPrint through ok; the reset in load leaves iPartToPrint at Nothing for any close that
 * does not pass through ok.
 */
#include "media/frm_print.h"

#include "core/app_state.h"
#include "core/fonts.h"
#include "core/messages.h"
#include "core/texts.h"
#include "platform/display/twips.h"
#include "platform/display/visual_widgets.h"
#include "platform/windows/modal_runner.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace tavlino {

namespace {

const TextPair Caption {QStringLiteral("Print"), QStringLiteral("הדפסה")};
const TextPair Prompt {
    QStringLiteral("Please specify what part of the data you wish to be printed"),
    QStringLiteral("ציין את המידע שברצונך להדפיס")};
const TextPair ModeCaptions[] = {
    {QStringLiteral("&Teshuva Text"), QStringLiteral("&תמצית התשובה")},
    {QStringLiteral("&Related Concepts"), QStringLiteral("&מושגים קשורים")},
    {QStringLiteral("&Both"), QStringLiteral("&שניהם")},
};
const TextPair FrameCaption {QStringLiteral("Teshuva Text to Print"),
                             QStringLiteral("טקסט תשובה להדפסה")};
const TextPair SelCaptions[] = {
    {QStringLiteral("&Full Teshuva"), QStringLiteral("תמצית התשובה בש&למותה")},
    {QStringLiteral("&Selected Text Only"), QStringLiteral("טקסט מ&סומן בלבד")},
};
const TextPair OkCaption {QStringLiteral("Print"), QStringLiteral("הדפס")};
const TextPair CancelCaption {QStringLiteral("Cancel"), QStringLiteral("ביטול")};

} // namespace

frmPrint::frmPrint(QWidget* parent)
    : platform::WindowBase(parent)
    , Label1(new QLabel(this))
    , optMode {new QRadioButton(this), new QRadioButton(this), new QRadioButton(this)}
    , Frame1(new QGroupBox(this))
    , optSel {new QRadioButton(Frame1), new QRadioButton(Frame1)}
    , cmdOk(new QPushButton(this))
    , cmdCancel(new QPushButton(this))
{
    using platform::setGeometryTwips;
    setObjectName(QStringLiteral("frmPrint"));
    setFrame(platform::WindowFrame::fixedDialog());
    // The fixed size of 4905 by 4635 twips is converted to pixels separately for each axis, as are
    // all the positions below.
    setFixedSize(platform::twipsToPixelsX(4905), platform::twipsToPixelsY(4635));
    setGeometryTwips(Label1, 300, 300, 4275, 675);
    Label1->setAlignment(platform::absoluteAlignment(2));
    Label1->setWordWrap(true);
    // The part options sit 480 twips apart with tops at 1080, 1560 and 2040, so the last one ends
    // at 2355, above Frame1 at 2520.
    for (int i = 0; i < 3; ++i)
        setGeometryTwips(optMode[i], 480, 1080 + i * 480, 3915, 315);
    setGeometryTwips(Frame1, 360, 2520, 4095, 1215);
    // These positions are relative to Frame1 because the buttons are its children, which also
    // makes them an exclusive group separate from optMode.
    for (int i = 0; i < 2; ++i)
        setGeometryTwips(optSel[i], 120, 300 + i * 480, 3915, 315);
    setGeometryTwips(cmdOk, 780, 3960, 1215, 495);
    setGeometryTwips(cmdCancel, 2640, 3960, 1215, 495);
    cmdOk->setDefault(true);

    for (int i = 0; i < 3; ++i) {
        connect(optMode[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // toggled also fires with false on the button being switched off; only the button
            // turning on records its index.
            if (on)
                chooseMode(i);
        });
        // Watched so that eventFilter can treat a double click on a part option as Print.
        optMode[i]->installEventFilter(this);
    }
    for (int i = 0; i < 2; ++i) {
        connect(optSel[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                chosenText = int16_t(i);
        });
    }
    connect(cmdOk, &QPushButton::clicked, this, &frmPrint::ok);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { exitWindow(); });
}

void frmPrint::load()
{
    const AppState& s = appState();
    setWindowTitle(PickByLanguage(Caption));
    Label1->setText(PickByLanguage(Prompt));
    for (int i = 0; i < 3; ++i)
        optMode[i]->setText(PickByLanguage(ModeCaptions[i]));
    Frame1->setTitle(PickByLanguage(FrameCaption));
    for (int i = 0; i < 2; ++i)
        optSel[i]->setText(PickByLanguage(SelCaptions[i]));
    cmdOk->setText(PickByLanguage(OkCaption));
    cmdCancel->setText(PickByLanguage(CancelCaption));

    // Window, prompt and frame are mirrored only when Hebrew is displayed, while the options below
    // follow HebrewInterface in every case.
    if (s.HebrewDisplay) {
        for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(Label1),
                           static_cast<QWidget*>(Frame1)})
            platform::setRightToLeft(w, s.HebrewInterface);
    }
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Frame1),
                       static_cast<QWidget*>(cmdOk), static_cast<QWidget*>(cmdCancel)}) {
        QFont font = w->font();
        font.setPointSize(10);
        w->setFont(font);
    }
    // The caption stands at the left of the button in Hebrew, at its right otherwise.
    QFont optionFont = QApplication::font();
    optionFont.setFamily(FontFamilyFor(QStringLiteral("MS Sans Serif")));
    for (QRadioButton* option : {optMode[0], optMode[1], optMode[2], optSel[0], optSel[1]}) {
        option->setFont(optionFont);
        platform::setRightToLeft(option, s.HebrewInterface);
    }
    // "Selected Text Only" can be chosen only when the caller reported selected text.
    optSel[1]->setEnabled(bAnyTextSelected);
    // Reset on every load so that a close that skips ok reports Nothing.
    iPartToPrint = Nothing;
    chosenPart = Both;
    chosenText = FullTeshuva;
    StripAccessKeys(this);

    // Centers the window on the primary screen's available area; without a screen it keeps its
    // position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void frmPrint::activate()
{
    QCoreApplication::processEvents();
    // Checking the options fires their toggled handlers, so chooseMode(Both) shows Frame1; an
    // option already checked emits nothing, but load has set the same values.
    optMode[Both]->setChecked(true);
    optSel[FullTeshuva]->setChecked(true);
}

void frmPrint::chooseMode(int index)
{
    chosenPart = int16_t(index);
    // The text choice only matters when Teshuva text is printed, so the frame hides for
    // RelatedConcepts while chosenText keeps its value.
    Frame1->setVisible(chosenPart != RelatedConcepts);
}

void frmPrint::ok()
{
    iPartToPrint = chosenPart;
    // iTextToPrint is written only here; after Cancel it holds whatever it held before.
    iTextToPrint = chosenText;
    unload();
}

void frmPrint::exitWindow()
{
    iPartToPrint = Nothing;
    unload();
}

bool frmPrint::eventFilter(QObject* watched, QEvent* event)
{
    // A double click on a part option checks it and confirms at once; returning true stops the
    // event there.
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (QRadioButton* option : optMode) {
            if (watched == option) {
                option->setChecked(true);
                ok();
                return true;
            }
        }
    }
    return platform::WindowBase::eventFilter(watched, event);
}

TeshuvaPrintChoice ChooseWhatToPrint(bool anyTextSelected)
{
    frmPrint window(QApplication::activeWindow());
    // Set before runModal because load reads it to enable the selected-text option.
    window.bAnyTextSelected = anyTextSelected;
    platform::modalRunner().runModal(window);
    // After Cancel the pair holds Nothing as the part.
    return {window.iPartToPrint, window.iTextToPrint};
}

} // namespace tavlino
