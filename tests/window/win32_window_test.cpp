// The window with Qt's own Windows platform, as the player sees it drawn:
// under Wine in the cross-build's tests (on the X server the test script
// starts), on Windows itself as well. The other window tests draw on the
// offscreen platform, which on Windows has no fonts at all.
#include "test_settings.h"
#include "window/application_setup.h"
#include "window/library/library_window.h"

#include <QApplication>
#include <QDateEdit>
#include <QImage>
#include <QLineEdit>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>

namespace {

// The pixels of a grabbed text box clearly darker than its white ground,
// away from its frame: the letters of its text (none when it shows none).
int letterPixels(QWidget& box) {
    const QImage image = box.grab().toImage();
    int dark = 0;
    for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y)
        for (int x = 4; x < image.width() - 4; ++x)
            if (qGray(image.pixel(x, y)) < 192)
                ++dark;
    return dark;
}

struct TextBoxCase {
    std::string name;
    // The box and the text box inside it that shows its text.
    std::function<std::pair<std::unique_ptr<QWidget>, QLineEdit*>()> make;
};

// Every text box in the application's font shows its text: under a Wine
// without its own fonts, the system's font was drawn with a mathematics face
// whose letters the text boxes left blank (labels and grey placeholders
// showed), so the date filter's "beliebig" and a typed casino were not seen.
TEST(Win32WindowTest, TextBoxesShowTheirTextInTheApplicationsFont) {
    const TextBoxCase cases[] = {
        {"date filter field at any day",
         [] {
             QDateEdit* field = window::makeFilterDateField(nullptr);
             return std::pair{std::unique_ptr<QWidget>(field), field->findChild<QLineEdit*>()};
         }},
        {"date filter field at a day",
         [] {
             QDateEdit* field = window::makeFilterDateField(nullptr);
             field->setDate(QDate(2027, 1, 3));
             return std::pair{std::unique_ptr<QWidget>(field), field->findChild<QLineEdit*>()};
         }},
        {"line edit with a typed casino",
         [] {
             auto* edit = new QLineEdit(QStringLiteral("Spielbank Wiesbaden"));
             return std::pair{std::unique_ptr<QWidget>(edit), edit};
         }},
    };
    for (const TextBoxCase& textBox : cases) {
        SCOPED_TRACE(textBox.name);
        auto [box, shown] = textBox.make();
        ASSERT_NE(shown, nullptr);
        box->resize(160, box->sizeHint().height());
        box->show();
        QApplication::processEvents();
        ASSERT_FALSE(shown->text().isEmpty());
        EXPECT_GT(letterPixels(*shown), 40)
            << "text \"" << shown->text().toStdString() << "\" in " << shown->font().toString().toStdString();
    }
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "windows");
    const testing_support::TestSettingsFolder settings;
    int status = 0;
    {
        QApplication app(argc, argv);
        window::setUpApplication(app);
        status = RUN_ALL_TESTS();
    }
    return status;
}
