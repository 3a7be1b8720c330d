#include "platform/dialogs/frm_my_msg_box.h"

#include "platform/dialogs/qt_dialogs.h"
#include "platform/display/twips.h"
#include "platform/windows/window_frame.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include <algorithm>

namespace tavlino::platform {

frmMyMsgBox::frmMyMsgBox(const YesNoWindowRequest& request, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMyMsgBox"));
    applyWindowFrame(*this, WindowFrame::fixedDialog());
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
    // itself: the label and the window then grow downwards and the buttons move with them, as
    // far as the screen allows; beyond that the message scrolls.
    const int needed = lblMsg->heightForWidth(lblMsg->width()) - lblMsg->height();
    const int titleBar = 40;
    const int room = availableScreenArea(parent).height() - titleBar - height();
    const int extra = std::min(needed, std::max(0, room));
    if (extra > 0) {
        cmdYes->move(cmdYes->x(), cmdYes->y() + extra);
        cmdNo->move(cmdNo->x(), cmdNo->y() + extra);
        setFixedSize(width(), height() + extra);
    }
    if (needed > extra) {
        const QRect place(lblMsg->pos(), QSize(lblMsg->width(), lblMsg->height() + extra));
        scrollingLabel(lblMsg, this, place.width(), place.height())->move(place.topLeft());
    } else if (extra > 0) {
        lblMsg->resize(lblMsg->width(), lblMsg->height() + extra);
    }
    const QRect screen = availableScreenArea(parent);
    if (y() + height() + titleBar > screen.bottom())
        move(x(), std::max(screen.top(), screen.bottom() - height() - titleBar));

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
