// XdgShareSheet hands subject, text and files to xdg-email as separate
// arguments, without a shell in between.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include "platform/Log.h"
#include "platform/desktop/XdgShareSheet.h"
#include "tests/platform/desktop/FakeTools.h"

namespace dl {
namespace {
namespace fs = std::filesystem;

// Wires a real XdgShareSheet to a log kept in memory, so a test can check both what the tool
// received and what was logged.
class XdgShareSheetTest : public testkit::FakeToolsTest {
protected:
    // A fake xdg-email that writes its arguments, each ended by a NUL, to
    // `args_`; the file appears whole (written aside, then renamed).
    void AddFakeEmail() {
        // NUL is the one byte an argument can't contain, so spaces, quotes and line breaks inside
        // an argument survive the split in ReceivedArgs. The output path stands in single quotes
        // in the script and so must not contain one.
        AddTool("xdg-email", "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" +
                                 args_.string() + ".part' && mv '" + args_.string() + ".part' '" +
                                 args_.string() + "'");
    }

    // The arguments the fake received; waits (bounded) for it to run.
    std::vector<std::string> ReceivedArgs() {
        // Polls up to 1000 times at 10 ms, about ten seconds. Existence is enough to wait for,
        // because the rename publishes a finished file.
        for (int i = 0; i < 1000 && !fs::exists(args_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(fs::exists(args_)) << "xdg-email did not run";
        std::ifstream in(args_, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<std::string> args;
        std::size_t start = 0;
        // Every NUL closes one argument, so two in a row give an empty one: "--subject", NUL, NUL
        // becomes "--subject" and "". Bytes after the last NUL would be dropped.
        for (std::size_t end; (end = text.find('\0', start)) != std::string::npos; start = end + 1)
            args.push_back(text.substr(start, end - start));
        return args;
    }

    // The order of these members matters: args_ is built from out_, log_ from sink_ and sheet_
    // from log_, and members are initialized in the order they are declared.
    testkit::TempDir out_{"dl-share"};
    fs::path args_ = out_ / "args";
    std::shared_ptr<CapturingLogSink> sink_ = std::make_shared<CapturingLogSink>();
    Log log_{sink_};
    XdgShareSheet sheet_{log_};
};

TEST_F(XdgShareSheetTest, PassesEveryPartAsOneArgument) {
    AddFakeEmail();
    // This file would appear if a shell expanded the $(touch ...) in the subject.
    const std::string marker = (out_ / "shell-ran").string();
    sheet_.Share({{"/tmp/My Skins/Skin 41.png", "/tmp/b'$(x).png"},
                  "New skin; $(touch " + marker + ")",
                  "Look at this:\n  \"quoted\" & more"});
    EXPECT_EQ(ReceivedArgs(),
              (std::vector<std::string>{"--subject", "New skin; $(touch " + marker + ")", "--body",
                                        "Look at this:\n  \"quoted\" & more", "--attach",
                                        "/tmp/My Skins/Skin 41.png", "--attach",
                                        "/tmp/b'$(x).png"}));
    // Meaningful only after ReceivedArgs, which has waited for the tool to run.
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_TRUE(sink_->lines().empty());
}

TEST_F(XdgShareSheetTest, NoFilesMeansNoAttachArguments) {
    AddFakeEmail();
    // An empty subject must still arrive as an argument of its own, or "--body" would be taken for
    // the subject.
    sheet_.Share({{}, "", "text"});
    EXPECT_EQ(ReceivedArgs(), (std::vector<std::string>{"--subject", "", "--body", "text"}));
}

TEST_F(XdgShareSheetTest, AMissingToolIsOneLogLineNamingIt) {
    OnlyFakeTools();
    sheet_.Share({{"/tmp/a.png"}, "s", "t"});
    // Nothing waits here, so the line must be logged before Share returns. The assertion also
    // guards the index below.
    ASSERT_EQ(sink_->lines().size(), 1u);
    EXPECT_NE(sink_->lines()[0].find("xdg-email"), std::string::npos) << sink_->lines()[0];
}

}  // namespace
}  // namespace dl
