// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

#include <array>
#include <functional>

// Resource paths of the program's own pictures (see resources/CMakeLists.txt).
namespace pelor::resources {

inline constexpr char kAboutPicture[] = ":/pelor/about.jpg"; // 260 x 388 JPEG
inline constexpr char kIconSvg[] = ":/pelor/pelor9.svg";     // application icon, scalable
inline constexpr char kIcon256[] = ":/pelor/pelor9-256.png"; // application icon, 256 x 256
inline constexpr char kIcon48[] = ":/pelor/pelor9-48.png";   // application icon, 48 x 48
inline constexpr char kMenuExport[] = ":/pelor/export.png";  // menu image 0, 16 x 16
inline constexpr char kMenuImport[] = ":/pelor/import.png";  // menu image 1, 16 x 16

// The sides of the window icon's pictures compiled in as plain pixels (":/pelor/pelor9-16.argb"
// and so on), rendered from kIconSvg by the build: the sizes the X platform asks a scalable icon
// for when it shows a window.
inline constexpr std::array<int, 4> kWindowIconSides{16, 32, 64, 128};

// The application icon with its scalable form and the two pixel sizes. A window's first show takes
// its pictures at kWindowIconSides, which are read in place without an image reader; every other
// picture is read from the icon's files when it is first needed.
QIcon ApplicationIcon();

/// An icon that is `read` when a picture or size of it is first needed, not before; it is never
/// null.
QIcon IconOnDemand(std::function<QIcon()> read);

/// A menu item's picture (kMenuExport, kMenuImport), read when its menu first shows it.
QIcon MenuIcon(const char* path);

/// The eleven 32x32 images of the results window's side bar, by image-list index: 0 step line
/// (distribution function), 1 bars of equal width, 2 bars of unequal width, 3 filled chart,
/// 4 unfilled chart, 5 equal-probability table, 6 equal-interval table, 7 characteristics table,
/// 8 normal, 9 uniform and 10 exponential law over a histogram. Any other index gives a null
/// icon.
QIcon SideBarIcon(int index);

} // namespace pelor::resources
