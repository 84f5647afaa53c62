// Test equipment: the launch tests start the real program twice and need the
// second start's message answered without a person.
#include "seams/Seams.h"

#include <cstdio>

namespace ui {

void AnswerMessagesFromEnvironment()
{
    if (qEnvironmentVariableIsEmpty("VELMORA_TEST_ANSWER_MESSAGES"))
        return;
    SetMessageHandler([](const Message& message) {
        std::fprintf(stderr, "message: %s|%s\n", qPrintable(message.title), qPrintable(message.text));
        std::fflush(stderr);
        return DefaultAnswer(message);
    });
}

} // namespace ui
