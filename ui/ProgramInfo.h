#pragma once

#include <QString>

namespace quelvar {

// Texts of the information windows that more than one place shows or uses.

// The copyright notice of the Contents and About windows.
inline const QString kCopyrightNotice = QStringLiteral("\u00A9 2026 The Quelvar developers");

// The Contents window's link: the short address it shows, and the page about
// the coefficient of restitution that a click opens in the browser.
inline const QString kShownWebAddress = QStringLiteral("www.wikipedia.org");
inline const QString kOpenedWebAddress =
    QStringLiteral("https://en.wikipedia.org/wiki/Coefficient_of_restitution");

}  // namespace quelvar
