// The one result of every operation of the companion core: how it ended and
// what it has to say. A face words and shows it; only the caller adds context,
// once. Every text is UTF-8 and never holds a password.
#pragma once

#include <string>
#include <vector>

enum OutcomeStatus {
    OutcomeDone,           // what was asked is done
    OutcomeNothingToDo,    // it was so already; nothing written
    OutcomeRefused,        // not done, and why; nothing written
    OutcomeFailed,         // tried and failed; what was there is as it was
    OutcomeModuleUnusable  // the gauge module cannot be loaded or lacks what is needed
};

enum MessageKind {
    MessageResult,   // what was done: standard output
    MessageWarning,  // done all the same, but worth knowing
    MessageRefusal,  // not done, and why
    MessageOk,       // a check found it as it should be (a doctor's finding)
    MessageProblem   // a check found what stands in the way, and what to do (a doctor's finding)
};

// No field: the message is about the operation or the entry as a whole.
const int kNoField = -1;

struct OutcomeMessage {
    MessageKind Kind;
    std::string Text;
    int Field = kNoField;  // the value at fault, where one is (a ChannelField, say)
};

struct Outcome {
    OutcomeStatus Status = OutcomeDone;
    std::vector<OutcomeMessage> Messages;

    bool Succeeded() const { return Status == OutcomeDone || Status == OutcomeNothingToDo; }

    // An empty text adds nothing, so optional warnings need no test at the caller.
    void Add(MessageKind kind, const std::string& text, int field = kNoField)
    {
        if (!text.empty())
            Messages.push_back(OutcomeMessage{kind, text, field});
    }

    // A message of the kind the status calls for: a result when it succeeded, else why not.
    void Say(const std::string& text, int field = kNoField)
    {
        Add(Succeeded() ? MessageResult : MessageRefusal, text, field);
    }

    // Refused with this reason; earlier messages stay.
    void Refuse(const std::string& text, int field = kNoField)
    {
        Status = OutcomeRefused;
        Add(MessageRefusal, text, field);
    }
};

// Ended so, saying this one text.
inline Outcome OutcomeSaying(OutcomeStatus status, const std::string& text)
{
    Outcome outcome;
    outcome.Status = status;
    outcome.Say(text);
    return outcome;
}

// The first refusal's text, empty when there is none: for a caller that puts it into a message of its own.
inline std::string FirstRefusal(const Outcome& outcome)
{
    for (const OutcomeMessage& message : outcome.Messages)
        if (message.Kind == MessageRefusal)
            return message.Text;
    return "";
}

inline Outcome RefusedOutcome(const std::string& text, int field = kNoField)
{
    Outcome outcome;
    outcome.Refuse(text, field);
    return outcome;
}
