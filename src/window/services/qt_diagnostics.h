#pragma once

// The diagnostics in Qt's log, one logging category per topic:
//   zintu.save     saving a file (a permanence, a statistics export)
//   zintu.journal  the session journal: damage found, writes that failed
//   zintu.reader   the table reader: starting it, finding the table again
//   zintu.reading  reading a permanence file: start, size, end, cancelled
// Failures are warnings, shown on the error output by default; progress is
// info, shown only when asked for, e.g. QT_LOGGING_RULES="zintu.*.info=true".

#include "analysis/diagnostics.h"

#include <QLoggingCategory>

namespace window {

Q_DECLARE_LOGGING_CATEGORY(saveLog)
Q_DECLARE_LOGGING_CATEGORY(journalLog)
Q_DECLARE_LOGGING_CATEGORY(readerLog)
Q_DECLARE_LOGGING_CATEGORY(readingLog)

// The category a topic's notes go to.
const QLoggingCategory& loggingCategoryOf(analysis::DiagnosticTopic topic);

class QtDiagnostics : public analysis::Diagnostics {
public:
    void failure(analysis::DiagnosticTopic topic, const std::string& message) override;
    void progress(analysis::DiagnosticTopic topic, const std::string& message) override;
};

} // namespace window
