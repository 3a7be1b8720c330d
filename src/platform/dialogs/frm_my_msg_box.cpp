#include "platform/dialogs/frm_my_msg_box.h"

#include "platform/dialogs/qt_dialogs.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace tavlino::platform {

namespace {
int twips(double value)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return qRound(value * dpi / 1440.0);
}
} // namespace

frmMyMsgBox::frmMyMsgBox(const YesNoWindowRequest& request, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmMyMsgBox"));
    setWindowTitle(request.title);
    // The design's outer size is taken as the client area, so the buttons lie wholly inside.
    setFixedSize(twips(6405), twips(2085));
    move(twips(4305), twips(2190));

    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setGeometry(twips(120), twips(120), twips(6195), twips(1395));
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop | Qt::AlignAbsolute);
    lblMsg->setTextFormat(Qt::PlainText);
    QFont font(request.fontFace);
    font.setPointSize(request.fontPointSize);
    lblMsg->setFont(font);
    lblMsg->setText(paintedMessageText(request.text, request.visualOrder));

    cmdYes = new QPushButton(QStringLiteral("&Yes"), this);
    cmdYes->setObjectName(QStringLiteral("cmdYes"));
    cmdYes->setGeometry(twips(1849), twips(1620), twips(1275), twips(315));
    cmdYes->setDefault(true);
    cmdNo = new QPushButton(QStringLiteral("&No"), this);
    cmdNo->setObjectName(QStringLiteral("cmdNo"));
    cmdNo->setGeometry(twips(3281), twips(1620), twips(1275), twips(315));

    connect(cmdYes, &QPushButton::clicked, this, [this] {
        ReturnValue = Answer::Yes;
        accept();
    });
    connect(cmdNo, &QPushButton::clicked, this, [this] {
        ReturnValue = Answer::No;
        accept();
    });
}

} // namespace tavlino::platform
