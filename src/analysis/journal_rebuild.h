#pragma once

#include "form_model.h"
#include "journal_event.h"
#include "platform.h"

#include <cstddef>
#include <span>
#include <vector>

namespace analysis {

// A form made again from the journal: every event runs the core's command
// once more on a form that starts as the window does, with the event's
// random numbers in place of the generator and no message shown. The result
// equals the form the events were recorded on, cell for cell, colour for
// colour, label for label.
class RebuiltForm {
public:
    explicit RebuiltForm(char decimalSeparator = ',');
    RebuiltForm(const RebuiltForm&) = delete;
    RebuiltForm& operator=(const RebuiltForm&) = delete;

    // Runs the command of one event, as it ran when the event was recorded.
    // Undone and Redone are not commands: a journal that holds them goes
    // through effectiveEvents (undo.h) first.
    void apply(const JournalEvent& event);
    void apply(std::span<const JournalEvent> events);

    FormModel& form() { return m_form; }

private:
    // The questions of the commands are answered without showing them: a
    // rebuild runs only commands that were answered already.
    class SilentMessages : public MessageBoxService {
    public:
        MessageAnswer show(const std::string&, const std::string&, MessageButtons buttons,
                           MessageIcon) override {
            return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
        }
    };
    // The random numbers of the event being run, in order; 0 beyond them.
    class RecordedRandom : public RandomSource {
    public:
        void use(const std::vector<double>& draws) {
            m_draws = &draws;
            m_next = 0;
        }
        double next() override { return m_draws && m_next < m_draws->size() ? (*m_draws)[m_next++] : 0.0; }

    private:
        const std::vector<double>* m_draws = nullptr;
        std::size_t m_next = 0;
    };

    SilentMessages m_messages;
    RecordedRandom m_random;
    FormModel m_form;
};

} // namespace analysis
