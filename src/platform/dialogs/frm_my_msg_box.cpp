#include "platform/dialogs/frm_my_msg_box.h"

#include "platform/dialogs/qt_dialogs.h"
#include "platform/display/twips.h"

#include <QLabel>
#include <QPushButton>

namespace tavlino::platform {

frmMyMsgBox::frmMyMsgBox(const YesNoWindowRequest& request, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmMyMsgBox"));
    setWindowTitle(request.title);
    // The design's outer size is taken as the client area, so the buttons lie wholly inside.
    setFixedSize(twipsToPixelsX(6405), twipsToPixelsY(2085));
    move(twipsToPixelsX(4305), twipsToPixelsY(2190));

    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    setGeometryTwips(lblMsg, 120, 120, 6195, 1395);
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop | Qt::AlignAbsolute);
    lblMsg->setTextFormat(Qt::PlainText);
    QFont font(request.fontFace);
    font.setPointSize(request.fontPointSize);
    lblMsg->setFont(font);
    lblMsg->setText(paintedMessageText(request.text, request.visualOrder));

    cmdYes = new QPushButton(QStringLiteral("&Yes"), this);
    cmdYes->setObjectName(QStringLiteral("cmdYes"));
    setGeometryTwips(cmdYes, 1849, 1620, 1275, 315);
    cmdYes->setDefault(true);
    cmdNo = new QPushButton(QStringLiteral("&No"), this);
    cmdNo->setObjectName(QStringLiteral("cmdNo"));
    setGeometryTwips(cmdNo, 3281, 1620, 1275, 315);

    // A message longer than the design's label would lose its last lines, mostly the question
    // itself: the label and the window then grow downwards and the buttons move with them.
    const int extra = lblMsg->heightForWidth(lblMsg->width()) - lblMsg->height();
    if (extra > 0) {
        lblMsg->resize(lblMsg->width(), lblMsg->height() + extra);
        cmdYes->move(cmdYes->x(), cmdYes->y() + extra);
        cmdNo->move(cmdNo->x(), cmdNo->y() + extra);
        setFixedSize(width(), height() + extra);
    }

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
