#pragma once

#include <QIcon>
#include <QProxyStyle>

#include <map>
#include <mutex>
#include <utility>

namespace window {

// A style that makes each standard icon once and hands out that same icon
// whenever it is asked for again; everything else is the base style's.
//
// Qt keeps the pixmaps it draws from an icon in its application-wide pixmap
// cache under a key made from that icon, and keeps the key even after the
// pixmap has been pushed out. A new icon on every call, as the base styles
// make them, therefore leaves new entries behind with every file dialog
// (its tool buttons and the icons of the files it lists); the same icon
// again finds its pixmaps in the cache.
class ReusingIconStyle : public QProxyStyle {
public:
    // Takes ownership of `base`.
    explicit ReusingIconStyle(QStyle* base);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    // By standard pixmap and right-to-left layout, which mirrors some icons.
    mutable std::map<std::pair<StandardPixmap, bool>, QIcon> m_icons;
    mutable std::mutex m_mutex; // a style without a cache may be asked from any thread
};

} // namespace window
