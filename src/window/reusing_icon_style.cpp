#include "reusing_icon_style.h"

#include <QGuiApplication>

namespace window {

ReusingIconStyle::ReusingIconStyle(QStyle* base) : QProxyStyle(base) {}

QIcon ReusingIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                     const QWidget* widget) const {
    // An option may ask for a look of its own; such icons are not kept.
    if (option)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    const std::pair key{standardIcon, QGuiApplication::isRightToLeft()};
    const std::lock_guard lock(m_mutex);
    auto found = m_icons.find(key);
    if (found == m_icons.end())
        found = m_icons.emplace(key, QProxyStyle::standardIcon(standardIcon, nullptr, widget)).first;
    return found->second;
}

} // namespace window
