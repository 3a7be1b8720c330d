/*
 * One class, Opener, serves as both the opening window and the about box. It shows a drawn emblem,
 * the program title and a message made of the title, the data version and the rights notice.
 * ShowOpener shows it modeless, and showProgress can fill its bar during a copy. ShowAboutBox
 * loads a new one, reveals OK and runs it modal. load() sets the OpenerOpen flag in appState.
 * done(), the destructor and CloseOpenerAndMaximizeEnvelope clear it; that function also closes
 * the loaded opener and maximizes the envelope window.
 */
#include "shell/frm_opener.h"

#include "core/app_state.h"
#include "core/fonts.h"
#include "core/texts.h"
#include "core/window_utilities.h"
#include "platform/display/twips.h"
#include "platform/display/visual_widgets.h"
#include "platform/windows/modal_runner.h"
#include "shell/frm_envelope.h"
#include "shell/shell_texts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace tavlino {

namespace {

// The program's emblem, drawn rather than shipped: an open book under an arch of light.
QPixmap emblem()
{
    // Drawn on a 128-pixel square with a transparent background; Image1 scales it to its 960-twip
    // frame.
    QPixmap picture(128, 128);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 128);
    sky.setColorAt(0, QColor(24, 52, 110));
    sky.setColorAt(1, QColor(60, 100, 165));
    p.setPen(QPen(QColor(196, 160, 80), 4));
    p.setBrush(sky);
    p.drawEllipse(QRectF(4, 4, 120, 120));

    p.setPen(QPen(QColor(255, 226, 150, 170), 2));
    p.setBrush(Qt::NoBrush);
    // Three arcs of radius 22, 31 and 40 around (64,58), each from 20 to 160 degrees; QPainter
    // angles are in sixteenths of a degree, hence the factor 16.
    for (int r = 22; r <= 40; r += 9)
        p.drawArc(QRectF(64 - r, 58 - r, 2 * r, 2 * r), 20 * 16, 140 * 16);

    // Two pages meeting at the spine.
    p.setPen(QPen(QColor(110, 70, 30), 2));
    p.setBrush(QColor(250, 240, 214));
    // The left and right pages mirror each other about x = 64, both running from the spine point
    // (64,70) to (64,102).
    QPainterPath left;
    left.moveTo(64, 70);
    left.cubicTo(50, 62, 36, 62, 24, 66);
    left.lineTo(24, 98);
    left.cubicTo(36, 94, 50, 94, 64, 102);
    left.closeSubpath();
    p.drawPath(left);
    QPainterPath right;
    right.moveTo(64, 70);
    right.cubicTo(78, 62, 92, 62, 104, 66);
    right.lineTo(104, 98);
    right.cubicTo(92, 94, 78, 94, 64, 102);
    right.closeSubpath();
    p.drawPath(right);
    p.setPen(QPen(QColor(150, 120, 80), 1.2));
    // Three text lines on each page, 7 pixels apart from y = 74, each dropping 3 pixels toward the
    // spine.
    for (int k = 0; k < 3; ++k) {
        const double y = 74 + k * 7;
        p.drawLine(QPointF(32, y), QPointF(58, y + 3));
        p.drawLine(QPointF(70, y + 3), QPointF(96, y));
    }
    return picture;
}

} // namespace

QString OpenerMessage()
{
    // The three parts are separated by an empty line each, with CRLF breaks; %1 of the version
    // line takes appState's DataVersion.
    return PickByLanguage(texts::ProgramTitle) + QStringLiteral("\r\n\r\n")
        + PickByLanguage(texts::DataVersionLine).arg(appState().DataVersion)
        + QStringLiteral("\r\n\r\n") + PickByLanguage(texts::RightsNotice);
}

Opener::Opener(QWidget* parent)
    : WindowBase(parent)
    , Image1(new QLabel(this))
    , lblTitle(new QLabel(this))
    , lblMessage(new QLabel(this))
    , cmdOK(new QPushButton(this))
    , progress(new QProgressBar(this))
{
    setObjectName(QStringLiteral("Opener"));
    setFrame(platform::WindowFrame::fixedWithoutTitleBar());
    // A fixed size given in twips and converted to this display's pixels; becomeAboutBox later
    // makes it 600 twips taller.
    setFixedSize(platform::twipsToPixelsX(8220), platform::twipsToPixelsY(6360));

    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setPixmap(emblem());
    platform::setGeometryTwips(Image1, 180, 180, 960, 960);

    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    QPalette blue = lblTitle->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    lblTitle->setPalette(blue);
    platform::setGeometryTwips(lblTitle, 1380, 180, 6675, 915);

    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setFrameShape(QFrame::Box);
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->setWordWrap(true);
    platform::setGeometryTwips(lblMessage, 180, 1320, 7875, 4875);

    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    // Hidden until becomeAboutBox, so the opening window shown during start-up has no OK button.
    cmdOK->setVisible(false);
    platform::setGeometryTwips(cmdOK, 3540, 5520, 1095, 495);
    // accept() ends the window through done(), which clears OpenerOpen.
    connect(cmdOK, &QPushButton::clicked, this, [this] { accept(); });

    // In the space the OK button takes in the about box, which never copies.
    progress->setObjectName(QStringLiteral("progress"));
    // The bar counts in thousandths, so 1000 is full; showProgress maps bytes onto this range.
    progress->setRange(0, 1000);
    progress->setTextVisible(true);
    progress->setVisible(false);
    platform::setGeometryTwips(progress, 1380, 5640, 5460, 330);
}

Opener::~Opener()
{
    // OpenerOpen is cleared only when this window was loaded, so deleting an opener that never
    // loaded leaves the flag of the loaded one alone.
    if (isLoaded())
        appState().OpenerOpen = false;
}

void Opener::load()
{
    const AppState& s = appState();
    setWindowTitle(QString());
    QFont message = lblMessage->font();
    message.setPointSize(14);
    lblMessage->setFont(message);
    lblTitle->setFont(CustomFontOf(2, 48));
    // The Hebrew name is added to the title only when the display is Hebrew.
    lblTitle->setText(s.HebrewDisplay ? QStringLiteral("Tavlino   טבלינו")
                                      : QStringLiteral("Tavlino"));
    lblMessage->setText(OpenerMessage());
    cmdOK->setText(PickByLanguage(texts::Ok));
    // Set in load rather than the constructor, so the flag means a loaded opener; centring follows
    // once the fonts and texts are in place.
    appState().OpenerOpen = true;
    CenterForm(*this);
}

void Opener::done(int result)
{
    // Cleared before the base closes the window, since a WA_DeleteOnClose window may be deleted by
    // that closing.
    appState().OpenerOpen = false;
    WindowBase::done(result);
}

void Opener::showProgress(qint64 copied, qint64 total)
{
    if (total <= 0) {
        progress->setVisible(false);
        return;
    }
    // Thousandths of total, kept within 0..1000: 5 MB of 20 MB gives 250, and copied above total
    // still shows a full bar.
    progress->setValue(static_cast<int>(std::clamp<qint64>(copied * 1000 / total, 0, 1000)));
    // Sizes are shown in megabytes with one decimal: 5242880 bytes of 20971520 give "5.0 of 20.0
    // MB".
    const double mega = 1024.0 * 1024.0;
    progress->setFormat(
        PickByLanguage(QStringLiteral("%1 of %2 MB"), QStringLiteral("%1 מתוך %2 MB"))
            .arg(copied / mega, 0, 'f', 1)
            .arg(total / mega, 0, 'f', 1));
    progress->setVisible(true);
}

void Opener::becomeAboutBox()
{
    cmdOK->setVisible(true);
    // The window grows by 600 twips, to 6960, and OK moves 780 twips down, from 5520 to 6300
    // twips, so it sits below the notice.
    setFixedSize(width(), platform::twipsToPixelsY(6360 + 600));
    cmdOK->move(cmdOK->x(), cmdOK->y() + platform::twipsToPixelsY(780));
    // OK is the cancel button too: Escape closes the about box.
}

Opener* ShowOpener()
{
    auto* opener = new Opener;
    opener->setAttribute(Qt::WA_DeleteOnClose);
    // Returned without waiting; the window deletes itself on close, so the pointer holds only
    // while it lives.
    platform::modalRunner().showModeless(*opener);
    return opener;
}

Opener* LoadedOpener()
{
    // Only loaded windows are searched, so an opener that was created but not yet loaded is not
    // found; the first loaded one is returned.
    for (platform::WindowBase* window : platform::WindowBase::loadedWindows()) {
        if (auto* opener = qobject_cast<Opener*>(window))
            return opener;
    }
    return nullptr;
}

void ShowAboutBox()
{
    auto* about = new Opener;
    about->setAttribute(Qt::WA_DeleteOnClose);
    // Loaded first so that the texts are in place. Centred again after becomeAboutBox, since load
    // centred the shorter window.
    about->ensureLoaded();
    about->becomeAboutBox();
    CenterForm(*about);
    platform::modalRunner().runModal(*about);
}

void CloseOpenerAndMaximizeEnvelope()
{
    // Once this function has run, OpenerOpen is false, so later calls return here until an opener
    // is loaded again.
    if (!appState().OpenerOpen)
        return;
    if (Opener* opener = LoadedOpener())
        opener->unload();
    appState().OpenerOpen = false;
    if (frmEnvelope* envelope = LoadedEnvelope()) {
        // Covering the screen also where no window manager maximizes the hidden window.
        if (const QScreen* screen = envelope->screen())
            envelope->setGeometry(screen->availableGeometry());
        // showMaximized after setting the geometry keeps the maximized state where a window
        // manager applies it.
        envelope->showMaximized();
    }
}

} // namespace tavlino
