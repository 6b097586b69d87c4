/*
 * Checks the numbered table of error texts and the exceptions that carry a text. The table is
 * shared by the whole process, so the tests that read it first call StartCore, for the program's
 * 14 entries, or InitMessages, before adding their own.
 */
#include <gtest/gtest.h>

#include <string>

#include "feedback/Messages.h"
#include "operations/Startup.h"

TEST(Messages, StartupNumbersTheTenMessagesThenTheRoutesAndTheRouteFiles) {
    StartCore();
    const char* expected[] = {"Undefined error",
                              "Cannot normalize a null vector",
                              "Same or opposing fixes",
                              "Poles not allowed here",
                              "Illegal fix name",
                              "Error reading fix file",
                              "Error writing fix file",
                              "This fix name is already used",
                              "Distance too large (>pi)",
                              "Illegal azimuth value (>2pi)",
                              "Illegal spacing (<=0 or >10000 points)",
                              "Illegal meridian step (<=0 or >10000)",
                              "Rhumb line cannot pass a pole",
                              "The route has no points"};
    ASSERT_EQ(MessageCount(), 14);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(MessageText(i), expected[i]) << i;
        const Error e(i);
        EXPECT_EQ(e.Number(), i);
        EXPECT_EQ(e.Message(), expected[i]);
    }
}

TEST(Messages, InvalidNumbersBecomeUndefinedError) {
    StartCore();
    // 14 is the first number past the filled entries. 255 is invalid here too, although a full
    // table has an entry there: the limit is the current count, not the capacity.
    for (int n : {14, 22, 50, 255, -1, 40000}) {
        const Error e(n);
        EXPECT_EQ(e.Number(), 0) << n;
        EXPECT_STREQ(e.what(), "Undefined error") << n;
        EXPECT_EQ(MessageText(n), "Undefined error") << n;
    }
}

TEST(Messages, TextsAreCutToFortyCharacters) {
    static const std::string forty(40, 'x');
    // 44 characters, so the cut drops exactly the tail. Static strings outlive the test, and the
    // entries stay valid whether or not the table copies them.
    static const std::string longer = forty + "tail";
    InitMessages();
    EXPECT_EQ(MessageText(AddMessage(forty)), forty);
    EXPECT_EQ(MessageText(AddMessage(longer)), forty);
}

TEST(Messages, FullTableAddsNothing) {
    InitMessages();
    static const std::string other = "other";
    while (MessageCount() < MessageCapacity)
        AddMessage(other);
    // 0 is also the number of "Undefined error", so a caller using the result of a refused
    // addition gets that text.
    EXPECT_EQ(AddMessage(other), 0);
    EXPECT_EQ(MessageCount(), MessageCapacity);
    EXPECT_EQ(MessageText(0), "Undefined error");
    EXPECT_EQ(MessageText(255), "other");
}

TEST(Exceptions, InputOutputTexts) {
    EXPECT_EQ(InOutError(ENOENT).Message(), "File not found");
    EXPECT_EQ(InOutError(EACCES).Message(), "File access denied");
    EXPECT_EQ(InOutError(ENOSPC).Message(), "Disk full");
    // EIO has no wording of its own; its errno value, 5 on Linux, goes into the text.
    EXPECT_EQ(InOutError(EIO).Message(), "I/O error 5");
    EXPECT_EQ(ListIndexError().Message(), "List index out of bounds");
    EXPECT_EQ(InvalidOpError().Message(), "Invalid floating point operation");
    EXPECT_EQ(OverflowError().Message(), "Floating point overflow");
    EXPECT_EQ(SilentAbort().Message(), "");
}
