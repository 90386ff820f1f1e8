#include "qt_diagnostics.h"

#include <QString>

namespace window {

// Info and debug only when QT_LOGGING_RULES asks for them.
Q_LOGGING_CATEGORY(saveLog, "zintu.save", QtWarningMsg)
Q_LOGGING_CATEGORY(journalLog, "zintu.journal", QtWarningMsg)
Q_LOGGING_CATEGORY(readerLog, "zintu.reader", QtWarningMsg)
Q_LOGGING_CATEGORY(readingLog, "zintu.reading", QtWarningMsg)

const QLoggingCategory& loggingCategoryOf(analysis::DiagnosticTopic topic) {
    switch (topic) {
    case analysis::DiagnosticTopic::Save:
        return saveLog();
    case analysis::DiagnosticTopic::Journal:
        return journalLog();
    case analysis::DiagnosticTopic::Reader:
        return readerLog();
    case analysis::DiagnosticTopic::Reading:
        return readingLog();
    }
    return journalLog(); // no topic
}

void QtDiagnostics::failure(analysis::DiagnosticTopic topic, const std::string& message) {
    qCWarning(loggingCategoryOf(topic)).noquote() << QString::fromStdString(message);
}

void QtDiagnostics::progress(analysis::DiagnosticTopic topic, const std::string& message) {
    qCInfo(loggingCategoryOf(topic)).noquote() << QString::fromStdString(message);
}

} // namespace window
