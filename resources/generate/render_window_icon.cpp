// SPDX-License-Identifier: MIT
// Renders the application icon at the sizes an X window manager is given and writes each as plain
// pixels (QImage::Format_ARGB32_Premultiplied, rows packed, this machine's byte order), for the
// program to show its first window without reading an image file (pelor_resources.cpp). Run by
// the build:
//   pelor_render_window_icon <pelor9.svg> <output-folder>
// writes <output-folder>/pelor9-<side>.argb for each side of pelor::resources::kWindowIconSides.
// The pictures come from the icon's own SVG engine, as the window system would have asked it for
// them, so the window shows the same pixels as before.
#include "pelor_resources.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <pelor9.svg> <output-folder>\n", argv[0]);
        return 2;
    }
    const QIcon icon(QString::fromLocal8Bit(argv[1]));
    const QString dir = QString::fromLocal8Bit(argv[2]);
    for (const int side : pelor::resources::kWindowIconSides) {
        const QImage image = icon.pixmap(QSize(side, side))
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QString path = dir + QStringLiteral("/pelor9-%1.argb").arg(side);
        QSaveFile file(path);
        const auto bytes = static_cast<qint64>(image.sizeInBytes());
        if (image.size() != QSize(side, side) || image.bytesPerLine() != side * 4 ||
            !file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char*>(image.constBits()), bytes) != bytes ||
            !file.commit()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
