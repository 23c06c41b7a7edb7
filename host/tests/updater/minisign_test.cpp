/*
 * Checks the reading and verifying of minisign signatures against files signed by the real tool.
 * The fixture makes two key pairs and one signed file for the whole suite; the tests sign that
 * file, change the signature text and pass it to verifyMinisign with the same bytes from memory.
 * Signatures and keys travel as Base64 around a text whose own lines hold Base64 again, so most
 * tests decode the outer layer, edit a line and encode it again.
 */
#include "updater/minisign.hpp"

#include <gtest/gtest.h>

#include "minisign_tool.hpp"
#include "test_support.hpp"
#include "updater/base64.hpp"

namespace talvera::updater {
namespace {

using test::bytesOf;

// Keys and file are shared by all tests of the suite, so the tests must treat them as read-only.
class MinisignTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The folder comes first because the keys and the signed file are written into it; teardown
    // goes the other way round.
    folder_ = new test::TempFolder();
    key_ = new test::MinisignKey(test::makeMinisignKey(folder_->path(), "release"));
    otherKey_ = new test::MinisignKey(test::makeMinisignKey(folder_->path(), "other"));
    // The tool signs this file while the tests verify kContent, so both must hold the same bytes.
    test::writeFile(file(), kContent);
  }
  static void TearDownTestSuite() {
    delete otherKey_;
    delete key_;
    delete folder_;
  }
  static std::filesystem::path file() { return folder_->path() / "installer.exe"; }

  static MinisignPublicKey publicKey() {
    auto key = parseMinisignPublicKey(key_->publicKeyBase64);
    // The ASSERT macros return without a value and cannot be used in a function that returns a
    // key.
    if (!key) ADD_FAILURE() << key.error();
    return key.value();
  }

  // Lines count from zero: untrusted comment, signature, trusted comment, global signature. A last
  // line without a newline works too, since substr stops at the end of the text.
  static std::string lineOf(const std::string& signatureBase64, std::size_t index) {
    const std::string text = decodeBase64(signatureBase64).value();
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
  }

  // The signature file's text with line `index` replaced.
  static std::string withLine(const std::string& signatureBase64, std::size_t index, const std::string& line) {
    // The line must exist: when no newline is found, npos + 1 wraps to 0 and the search starts
    // again at the first line.
    std::string text = decodeBase64(signatureBase64).value();
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) start = text.find('\n', start) + 1;
    text.replace(start, text.find('\n', start) - start, line);
    return test::toBase64(text);
  }

  static constexpr const char* kContent = "MZ installer bytes \x01\x02\x03";
  static inline test::TempFolder* folder_ = nullptr;
  static inline test::MinisignKey* key_ = nullptr;
  static inline test::MinisignKey* otherKey_ = nullptr;
};

// The returned comment is the text after the "trusted comment: " prefix, with its tabs kept.
TEST_F(MinisignTest, AcceptsTheToolsSignatureAndGivesItsTrustedComment) {
  const std::string comment = "timestamp:1\tfile:Talvera-windows-x86_64.exe\tversion:1.0.3";
  const auto verified = verifyMinisign(publicKey(), bytesOf(kContent), test::signWithMinisign(*key_, file(), comment));
  ASSERT_TRUE(verified) << verified.error();
  EXPECT_EQ(verified.value(), comment);
}

TEST_F(MinisignTest, AcceptsWindowsLineEndings) {
  std::string text = decodeBase64(test::signWithMinisign(*key_, file())).value();
  std::string crlf;
  for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const auto verified = verifyMinisign(publicKey(), bytesOf(kContent), test::toBase64(crlf));
  ASSERT_TRUE(verified) << verified.error();
  // The carriage return is not part of the comment. If it were left in, the comment would differ
  // from the signed one and verification would fail.
  EXPECT_EQ(verified.value(), "timestamp:1700000000\tfile:installer");
}

TEST_F(MinisignTest, RefusesFaultsWithTheirTexts) {
  const auto good = test::signWithMinisign(*key_, file());
  const auto signatureLine = decodeBase64(lineOf(good, 1));
  ASSERT_TRUE(signatureLine);
  // The decoded signature line starts with two bytes that name the algorithm; changing the first
  // gives a name that is not known at all.
  std::string unknownAlgorithm = signatureLine.value();
  unknownAlgorithm[0] = 'X';

  struct Case {
    const char* name;
    std::string signature;
    std::string content;
    const char* error;
  };
  // Each row has one fault, and the text tells which check caught it. A changed trusted comment
  // leaves the file's own signature intact, so only the global signature can reveal it. The legacy
  // algorithm is recognised and still refused, with a different text from an unknown one. "RUQ="
  // is valid Base64 for just two bytes, "ED", so the line has its algorithm but nothing after it.
  const Case cases[] = {
      {"other key", test::signWithMinisign(*otherKey_, file()), kContent,
       "The signature was created with a different key than the one provided"},
      {"tampered file", good, std::string(kContent) + "!", "The signature verification failed"},
      {"bad trusted comment", withLine(good, 2, "trusted comment: timestamp:1700000000\tfile:other"), kContent,
       "The signature verification failed"},
      {"legacy algorithm", test::signWithMinisign(*key_, file(), "legacy", true), kContent,
       "This signature algorithm is not supported by this implementation"},
      {"unknown algorithm", withLine(good, 1, test::toBase64(unknownAlgorithm)), kContent,
       "Unexpected signature algorithm"},
      {"broken signature line", withLine(good, 1, "@@@@"), kContent, "Invalid encoding in minisign data"},
      {"short signature line", withLine(good, 1, "RUQ="), kContent, "Invalid encoding in minisign data"},
      {"missing lines", test::toBase64("untrusted comment: x\n"), kContent, "Invalid encoding in minisign data"},
  };
  for (const auto& faultCase : cases) {
    const auto verified = verifyMinisign(publicKey(), bytesOf(faultCase.content), faultCase.signature);
    ASSERT_FALSE(verified) << faultCase.name;
    EXPECT_EQ(verified.error(), faultCase.error) << faultCase.name;
  }
}

// Malformed signature files, built from a good one: every shape fails with the encoding text
// and none reads outside what it was given (the tests run under AddressSanitizer).
TEST_F(MinisignTest, MalformedSignatureFilesAreInvalidEncoding) {
  const std::string good = decodeBase64(test::signWithMinisign(*key_, file())).value();
  std::vector<std::string> lines;
  // The split relies on a newline after every line, including the last; without one, end + 1 would
  // wrap to 0 and the loop would start over.
  for (std::size_t start = 0; start < good.size();) {
    const auto end = good.find('\n', start);
    lines.push_back(good.substr(start, end - start));
    start = end + 1;
  }
  // Stops the test before lines[1] and lines[3] are used if the tool's output has another shape.
  ASSERT_EQ(lines.size(), 4u);
  // The separator also follows the last part, so joining the unchanged lines gives the original
  // text back.
  const auto joined = [](std::vector<std::string> parts, const std::string& separator = "\n") {
    std::string text;
    for (const auto& part : parts) text += part + separator;
    return text;
  };
  // The one-byte-short and one-byte-long cases change the decoded bytes and encode them again. The
  // line stays valid Base64, so it is the length that must be refused, not the symbols.
  const std::string signatureBytes = decodeBase64(lines[1]).value();
  const std::string globalBytes = decodeBase64(lines[3]).value();

  // Lines are recognised by position, so one that is missing, swapped or inserted spoils the whole
  // file. The prefixes must match exactly, including letter case and the space after the colon. A
  // carriage return on its own does not end a line, so the last case is one long line.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"only newlines", "\n\n\n\n"},
      {"missing trusted comment line", joined({lines[0], lines[1], lines[3]})},
      {"missing global signature", joined({lines[0], lines[1], lines[2]})},
      {"missing untrusted comment", joined({lines[1], lines[2], lines[3]})},
      {"lines swapped", joined({lines[0], lines[2], lines[1], lines[3]})},
      {"blank line inserted", joined({lines[0], "", lines[1], lines[2], lines[3]})},
      {"untrusted prefix without its space", joined({"untrusted comment:x", lines[1], lines[2], lines[3]})},
      {"trusted prefix in other case", joined({lines[0], lines[1], "Trusted comment: x", lines[3]})},
      {"signature line one byte short", joined({lines[0], test::toBase64(signatureBytes.substr(1)), lines[2], lines[3]})},
      {"signature line one byte long", joined({lines[0], test::toBase64(signatureBytes + "x"), lines[2], lines[3]})},
      {"global signature one byte short", joined({lines[0], lines[1], lines[2], test::toBase64(globalBytes.substr(1))})},
      {"global signature one byte long", joined({lines[0], lines[1], lines[2], test::toBase64(globalBytes + "x")})},
      {"signature line with a trailing space", joined({lines[0], lines[1] + " ", lines[2], lines[3]})},
      {"signature line without padding", joined({lines[0], lines[1].substr(0, lines[1].find('=')), lines[2], lines[3]})},
      {"carriage returns only", joined(lines, "\r")},
  };
  for (const auto& [name, text] : cases) {
    const auto verified = verifyMinisign(publicKey(), bytesOf(kContent), test::toBase64(text));
    ASSERT_FALSE(verified) << name;
    EXPECT_EQ(verified.error(), "Invalid encoding in minisign data") << name;
  }
}

// Every line ending the tool or an editor may leave is read alike; lines after the fourth are
// not part of the signature.
TEST_F(MinisignTest, LineEndingsAndTrailingLines) {
  const std::string good = decodeBase64(test::signWithMinisign(*key_, file())).value();
  std::string withoutFinalNewline = good;
  withoutFinalNewline.pop_back();
  // The final newline may be missing or doubled, and even a second comment with a broken signature
  // line after it is ignored.
  for (const auto& text : {withoutFinalNewline, good + "\n", good + "untrusted comment: another file\nRUQ=\n"}) {
    const auto verified = verifyMinisign(publicKey(), bytesOf(kContent), test::toBase64(text));
    EXPECT_TRUE(verified) << text << (verified ? "" : verified.error());
  }
}

// Cut short anywhere, or with any one byte changed, a signature file never verifies.
TEST_F(MinisignTest, EveryTruncationAndByteFlipFails) {
  const std::string good = decodeBase64(test::signWithMinisign(*key_, file())).value();
  // The loop stops before the cut that would remove only the final newline, because such a file
  // still verifies.
  for (std::size_t length = 0; length + 1 < good.size(); ++length) {
    EXPECT_FALSE(verifyMinisign(publicKey(), bytesOf(kContent), test::toBase64(good.substr(0, length))))
        << "cut at " << length;
  }
  // The untrusted comment is the one part nobody signs.
  const auto signedFrom = good.find('\n') + 1;
  // The loop starts after the first newline and leaves out the file's last character.
  for (std::size_t at = signedFrom; at + 1 < good.size(); ++at) {
    // Newlines stay in place, so each flip changes the content of a line and not the number of
    // lines.
    if (good[at] == '\n') continue;
    std::string flipped = good;
    // Flipping the lowest bit gives either another symbol with other bits, such as B to C, or a
    // character outside the alphabet, such as A to @. Both have to fail.
    flipped[at] = static_cast<char>(flipped[at] ^ 0x01);
    EXPECT_FALSE(verifyMinisign(publicKey(), bytesOf(kContent), test::toBase64(flipped))) << "flip at " << at;
  }
}

// Covers both ways to fail: text that is not Base64, and Base64 whose bytes are not usable text.
// The second group holds a zero byte and several forms of invalid UTF-8. The zero byte needs the
// explicit length 7, or the string would end after "bin". The error repeats the signature as it
// was given.
TEST_F(MinisignTest, ASignatureThatIsNotBase64TextIsNamedInTheError) {
  for (const std::string& signature :
       {std::string("not*base64"), test::toBase64(std::string("bin\0ary", 7)), test::toBase64("\xff\xfe"),
        test::toBase64("overlong \xC0\xAF"), test::toBase64("surrogate \xED\xA0\x80"),
        test::toBase64("beyond U+10FFFF \xF4\x90\x80\x80"), test::toBase64("cut short \xE2\x82")}) {
    const auto verified = verifyMinisign(publicKey(), bytesOf(kContent), signature);
    ASSERT_FALSE(verified) << signature;
    EXPECT_TRUE(verified.error().starts_with("The signature " + signature + " could not be decoded as Base64"))
        << verified.error();
  }
}

TEST_F(MinisignTest, PublicKeyForms) {
  EXPECT_EQ(key_->publicKeyBase64.size(), 152u);
  const auto keyLine = decodeBase64(key_->publicKeyBase64).value();
  // Leaves only the key line and its newline, which shows that the comment line above it is
  // optional.
  const auto lineOnly = keyLine.substr(keyLine.find('\n') + 1);
  EXPECT_TRUE(parseMinisignPublicKey(test::toBase64(lineOnly)));

  // "abc" fails in the outer Base64 layer and gives the decoder's own text. The next key passes
  // that layer and fails on its inner line "@@", so it gets the minisign text.
  EXPECT_EQ(parseMinisignPublicKey("abc").error(), "Invalid padding");
  EXPECT_EQ(parseMinisignPublicKey(test::toBase64("untrusted comment: x\n@@\n")).error(),
            "Invalid encoding in minisign data");
  std::string otherAlgorithm = decodeBase64(lineOnly.substr(0, lineOnly.find('\n'))).value();
  // Here the second byte of the algorithm name is changed, where the signature test changes the
  // first, so both bytes are shown to matter.
  otherAlgorithm[1] = 'X';
  EXPECT_EQ(parseMinisignPublicKey(test::toBase64("untrusted comment: x\n" + test::toBase64(otherAlgorithm) + "\n"))
                .error(),
            "Unexpected signature algorithm");
}

}  // namespace
}  // namespace talvera::updater
