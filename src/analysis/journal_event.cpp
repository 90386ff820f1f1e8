/*
 * Random numbers wait in the form's pending list until the next recorded event takes them, so a
 * command draws first and records its event last.
 */
#include "journal_event.h"

#include "form_model.h"

namespace analysis {

double drawRandom(FormModel& form) {
    const double value = form.services.random.next();
    if (form.eventLog)
        form.pendingDraws.push_back(value);
    return value;
}

void recordEvent(FormModel& form, JournalEvent event) {
    if (!form.eventLog)
        return;
    event.draws = std::move(form.pendingDraws);
    form.pendingDraws.clear();
    form.eventLog->append(std::move(event));
}

} // namespace analysis
