#include "updater/minisign.hpp"

#include <gtest/gtest.h>

#include "minisign_tool.hpp"
#include "test_support.hpp"
#include "updater/base64.hpp"

namespace talvera::updater {
namespace {

using test::bytesOf;

class MinisignTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new test::TempFolder();
    key_ = new test::MinisignKey(test::makeMinisignKey(folder_->path(), "release"));
    otherKey_ = new test::MinisignKey(test::makeMinisignKey(folder_->path(), "other"));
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
    if (!key) ADD_FAILURE() << key.error();
    return key.value();
  }

  static std::string lineOf(const std::string& signatureBase64, std::size_t index) {
    const std::string text = decodeBase64(signatureBase64).value();
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
  }

  // The signature file's text with line `index` replaced.
  static std::string withLine(const std::string& signatureBase64, std::size_t index, const std::string& line) {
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

TEST_F(MinisignTest, AcceptsTheToolsSignature) {
  const auto signature = test::signWithMinisign(*key_, file());
  EXPECT_TRUE(verifyMinisign(publicKey(), bytesOf(kContent), signature));
}

TEST_F(MinisignTest, AcceptsWindowsLineEndings) {
  std::string text = decodeBase64(test::signWithMinisign(*key_, file())).value();
  std::string crlf;
  for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_TRUE(verifyMinisign(publicKey(), bytesOf(kContent), test::toBase64(crlf)));
}

TEST_F(MinisignTest, RefusesFaultsWithTheirTexts) {
  const auto good = test::signWithMinisign(*key_, file());
  const auto signatureLine = decodeBase64(lineOf(good, 1));
  ASSERT_TRUE(signatureLine);
  std::string unknownAlgorithm = signatureLine.value();
  unknownAlgorithm[0] = 'X';

  struct Case {
    const char* name;
    std::string signature;
    std::string content;
    const char* error;
  };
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

TEST_F(MinisignTest, ASignatureThatIsNotBase64TextIsNamedInTheError) {
  for (const std::string& signature : {std::string("not*base64"), test::toBase64(std::string("bin\0ary", 7)),
                                      test::toBase64("\xff\xfe")}) {
    const auto verified = verifyMinisign(publicKey(), bytesOf(kContent), signature);
    ASSERT_FALSE(verified) << signature;
    EXPECT_TRUE(verified.error().starts_with("The signature " + signature + " could not be decoded as Base64"))
        << verified.error();
  }
}

TEST_F(MinisignTest, PublicKeyForms) {
  EXPECT_EQ(key_->publicKeyBase64.size(), 152u);
  const auto keyLine = decodeBase64(key_->publicKeyBase64).value();
  const auto lineOnly = keyLine.substr(keyLine.find('\n') + 1);
  EXPECT_TRUE(parseMinisignPublicKey(test::toBase64(lineOnly)));

  EXPECT_EQ(parseMinisignPublicKey("abc").error(), "Invalid padding");
  EXPECT_EQ(parseMinisignPublicKey(test::toBase64("untrusted comment: x\n@@\n")).error(),
            "Invalid encoding in minisign data");
  std::string otherAlgorithm = decodeBase64(lineOnly.substr(0, lineOnly.find('\n'))).value();
  otherAlgorithm[1] = 'X';
  EXPECT_EQ(parseMinisignPublicKey(test::toBase64("untrusted comment: x\n" + test::toBase64(otherAlgorithm) + "\n"))
                .error(),
            "Unexpected signature algorithm");
}

}  // namespace
}  // namespace talvera::updater
