#pragma once

#include "StreamCapture.h"

#include <gtest/gtest.h>

// A check that writes its error line and then asserts: with assertions on the
// statement must die with the line on stderr, with them off it must write the
// line and carry on (the fallback is then checked by the caller).
#ifdef NDEBUG
#define EXPECT_ASSERTED_LINE(statement, line)                                  \
    do {                                                                       \
        ErrCapture assertedCheckErr;                                           \
        statement;                                                             \
        EXPECT_NE(assertedCheckErr.text().find(line), std::string::npos)       \
            << assertedCheckErr.text();                                        \
    } while (false)
#else
#define EXPECT_ASSERTED_LINE(statement, line) EXPECT_DEATH(statement, line)
#endif
