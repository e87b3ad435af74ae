// SPDX-License-Identifier: MIT
#include "pelor_resources.h"

namespace pelor::resources {

QIcon ApplicationIcon() {
    QIcon icon(QString::fromLatin1(kIconSvg));
    icon.addFile(QString::fromLatin1(kIcon256), QSize(256, 256));
    icon.addFile(QString::fromLatin1(kIcon48), QSize(48, 48));
    return icon;
}

} // namespace pelor::resources
