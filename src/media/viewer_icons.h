#pragma once

#include <QIcon>

namespace tavlino {

// The pictures on the viewer's buttons, drawn rather than shipped as files. The four arrows are
// named by the way they point: the buttons they sit on change meaning with the book's direction.
enum class ViewerIcon {
    ZoomIn,
    ZoomOut,
    Single,
    Gallery,
    LeftEnd,
    Left,
    Right,
    RightEnd,
    Close,
    Rotate,
    Print
};

QIcon viewerIcon(ViewerIcon icon);

} // namespace tavlino
