#pragma once

#include <QPixmap>
#include <QWidget>

namespace tavlino::platform {

// A picture stretched over its parent window's whole client area, following the window's size
// as the old toolkit's stretched picture controls did by themselves.
class StretchedPicture : public QWidget
{
    Q_OBJECT

public:
    explicit StretchedPicture(QWidget* parent);

    // Loads the picture file; false (and an empty area) when it cannot be read.
    bool load(const QString& path);
    const QPixmap& picture() const { return pixmap; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap pixmap;
};

} // namespace tavlino::platform
