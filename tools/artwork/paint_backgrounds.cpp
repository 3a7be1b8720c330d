// Paints the installation's two background pictures: WP1.BMP, stretched over the envelope
// window behind every other window, and scr2.bmp, the banner shown while the main window loads.
// Painted at build time so that the repository holds no picture files.

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <cmath>

namespace {

const QString Latin = QStringLiteral("Tavlino");
const QString Hebrew = QStringLiteral("טבלינו");
const QString Subtitle = QStringLiteral("Computerized Halachic Index");
const QString HebrewSubtitle = QStringLiteral("מפתח הלכתי ממוחשב");

// An empty argument passes id -1, and a font that fails to load also yields no families; both fall
// back to the generic "Serif" family.
QString titleFamily(const QString& fontFile)
{
    const int id = fontFile.isEmpty() ? -1 : QFontDatabase::addApplicationFont(fontFile);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QStringLiteral("Serif") : families.first();
}

// A quiet pattern of interlaced circles, the ornament both pictures share.
void paintOrnament(QPainter& p, const QRectF& area, double cell, const QColor& colour)
{
    p.setPen(QPen(colour, 1.2));
    p.setBrush(Qt::NoBrush);
    for (double y = area.top(); y < area.bottom() + cell; y += cell) {
        for (double x = area.left(); x < area.right() + cell; x += cell)
            p.drawEllipse(QPointF(x, y), cell * 0.7, cell * 0.7);
    }
}

QImage envelope(const QString& family)
{
    // At 1280 by 800, the glow is centred at y 336 with radius 360, and the Hebrew title band
    // spans y 176 to 336.
    QImage image(1280, 800, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, image.height());
    sky.setColorAt(0, QColor(18, 40, 86));
    sky.setColorAt(1, QColor(56, 92, 150));
    p.fillRect(image.rect(), sky);
    paintOrnament(p, image.rect(), 64, QColor(255, 255, 255, 18));

    QRadialGradient glow(image.width() / 2.0, image.height() * 0.42, image.height() * 0.45);
    glow.setColorAt(0, QColor(255, 236, 190, 70));
    glow.setColorAt(1, QColor(255, 236, 190, 0));
    p.fillRect(image.rect(), glow);

    p.setPen(QColor(240, 226, 190, 150));
    QFont title(family, 96);
    p.setFont(title);
    const QRectF upper(0, image.height() * 0.22, image.width(), image.height() * 0.2);
    p.drawText(upper, Qt::AlignCenter, Hebrew);
    p.setFont(QFont(family, 64));
    // The Latin band starts at y 352, just below the Hebrew band, and is 112 pixels tall.
    const QRectF lower(0, image.height() * 0.44, image.width(), image.height() * 0.14);
    p.drawText(lower, Qt::AlignCenter, Latin);
    return image;
}

QImage banner(const QString& family)
{
    // Square at 600 by 600; the four text rows below are placed at fixed pixel offsets inside the
    // frame.
    QImage image(600, 600, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient parchment(0, 0, image.width(), image.height());
    parchment.setColorAt(0, QColor(250, 240, 214));
    parchment.setColorAt(1, QColor(226, 206, 160));
    p.fillRect(image.rect(), parchment);
    paintOrnament(p, image.rect(), 40, QColor(150, 110, 50, 30));

    // The outer frame is inset 24 pixels and the inner line a further 10, so the text bands stay
    // clear of both.
    const QRectF frame = QRectF(image.rect()).adjusted(24, 24, -24, -24);
    p.setPen(QPen(QColor(110, 70, 30), 4));
    p.drawRoundedRect(frame, 18, 18);
    p.setPen(QPen(QColor(110, 70, 30), 1.5));
    p.drawRoundedRect(frame.adjusted(10, 10, -10, -10), 12, 12);

    p.setPen(QColor(40, 50, 110));
    p.setFont(QFont(family, 72));
    p.drawText(QRectF(0, 110, image.width(), 140), Qt::AlignCenter, Hebrew);
    p.setFont(QFont(family, 30));
    p.drawText(QRectF(0, 250, image.width(), 60), Qt::AlignCenter, HebrewSubtitle);
    p.setFont(QFont(family, 48));
    p.drawText(QRectF(0, 340, image.width(), 90), Qt::AlignCenter, Latin);
    p.setFont(QFont(family, 22));
    p.drawText(QRectF(0, 430, image.width(), 50), Qt::AlignCenter, Subtitle);
    return image;
}

} // namespace

int main(int argc, char* argv[])
{
    // The offscreen platform lets the tool run on a build machine without a display; an explicit
    // setting in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: paint_backgrounds OUTPUT_FOLDER [TITLE_FONT_FILE]\n";
        return 2;
    }
    const QString folder = args.at(1);
    // The font file is optional, and without it the titles use the fallback family.
    const QString family = titleFamily(args.size() > 2 ? args.at(2) : QString());
    // If the envelope picture fails, the banner is not attempted; either failure returns 1.
    if (!envelope(family).save(folder + QStringLiteral("/WP1.BMP"), "BMP")
        || !banner(family).save(folder + QStringLiteral("/scr2.bmp"), "BMP")) {
        QTextStream(stderr) << "paint_backgrounds: cannot write into " << folder << "\n";
        return 1;
    }
    return 0;
}
