/*
 * Checks how SinaRequest::parseErrorText splits an error text of the form number:Error:message
 * into a returned number and a word written to the caller's string. The first test covers the form
 * and its failures, the second the length limit and the cut between characters.
 */
#include "FzClient/protocol/SinaRequest.h"

#include <gtest/gtest.h>

using GEngine::SinaRequest;

TEST(SinaErrorText, NumberAndWordOfTheServicesForm) {
    // The word ends at the first space. Without the full form the whole text becomes the word,
    // while a leading number such as 500 is still returned; one too large for an int gives 0.
    struct Case {
        const char* text;
        int number;
        std::string word;
    } cases[] = {
        {"40302:Error:auth_faild!", 40302, "auth_faild!"},
        {"40013:Error:Text too long, please input text less than 140 characters!", 40013, "Text"},
        {"-5:Error:negative", -5, "negative"},
        {"400:Error:", 400, ""},
        {"Error:no number here", 0, "Error:no number here"},
        {"500 something else", 500, "500 something else"},
        {"", 0, ""},
        {"99999999999:Error:too_big", 0, "99999999999:Error:too_big"},
    };
    for (const Case& c : cases) {
        // Old content shows that the word is overwritten even when the result is empty.
        std::string word = "left over";
        EXPECT_EQ(SinaRequest::parseErrorText(c.text, word), c.number) << c.text;
        EXPECT_EQ(word, c.word) << c.text;
    }
    std::string word = "x";
    EXPECT_EQ(SinaRequest::parseErrorText(nullptr, word), 0);
    EXPECT_EQ(word, "");
}

TEST(SinaErrorText, TheWordIsBoundedAndKeepsWholeCharacters) {
    std::string word;
    const std::string longWord(100000, 'a');
    EXPECT_EQ(SinaRequest::parseErrorText(("1:Error:" + longWord).c_str(), word), 1);
    EXPECT_EQ(word, std::string(SinaRequest::kMaxErrorWord, 'a'));
    // Three-byte characters: the cut falls before the character that does not fit.
    std::string wide;
    for (int i = 0; i < 200; ++i) wide += "\xE4\xB8\xAD";
    SinaRequest::parseErrorText(("2:Error:" + wide).c_str(), word);
    // 85 characters of 3 bytes fill 255 bytes exactly.
    EXPECT_EQ(word.size(), 255u);
    EXPECT_EQ(word, wide.substr(0, 255));
    SinaRequest::parseErrorText(("x" + wide).c_str(), word);
    // 1 + 84 * 3 = 253; one more character would need 256 bytes, beyond the limit of 255.
    EXPECT_EQ(word.size(), 253u) << "a character split at the bound";
}
