// The browser's device classes (platform/web) on one page, for
// device.test.mjs. The driver hands one command at a time to
// Module.dlDevice(json) and reads the answers from the console, one line
// "device: {json}" each; the log's lines show as "log: ...". At start the
// page loads its folder /data and answers {"loaded": true} or
// {"loaded": false, "error": ...}; the commands come after that.
//
//   {"do": "http", "id", "method", "url", "body", "headers": [[name, value]],
//    "timeout", "max"}          → {"id", "status", "error", "body"} once done
//   {"do": "reset-http"}        → the HTTP client destroyed (the answers of
//                                 the requests it failed) and made again
//   {"do": "open", "url"}       → WebBrowser::Open
//   {"do": "save", "name", "bytes": [...], "image"} → {"saved", "error"}
//   {"do": "share", "path", "bytes": [...], "subject", "text"}
//                               → the file written, then shared
//   {"do": "set", "key", "values": [...]}
//                               → each value saved in turn, a Sync() after
//                                 each; {"set": key}
//   {"do": "get", "key"}        → {"key", "value"}

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/web/WebBrowser.h"
#include "platform/web/WebGallery.h"
#include "platform/web/WebHttpClient.h"
#include "platform/web/WebShareSheet.h"
#include "platform/web/WebStorage.h"

namespace {

using nlohmann::json;

EM_JS(void, dl_console, (const char* text), { console.log(UTF8ToString(text)); });

// Module.dlDevice(json) calls command(self, json).
using CommandCall = void (*)(void*, const char*);
EM_JS(void, dl_take_commands, (CommandCall command, void* self), {
    Module.dlDevice = (text) => {
        const size = lengthBytesUTF8(text) + 1;
        const copy = _malloc(size);
        stringToUTF8(text, copy, size);
        try {
            wasmTable.get(command)(self, copy);
        } finally {
            _free(copy);
        }
    };
});

void Answer(const json& answer) {
    dl_console(("device: " + answer.dump(-1, ' ', false, json::error_handler_t::replace)).c_str());
}

class ConsoleSink : public dl::LogSink {
public:
    void Line(std::string_view line) override { dl_console(("log: " + std::string(line)).c_str()); }
};

class Device {
public:
    Device() { storage_.Load([this](const dl::Status& loaded) { Loaded(loaded); }); }

    static void Command(void* self, const char* text) {
        const json command = json::parse(text, nullptr, false);
        if (!command.is_object()) return Answer({{"unknown", text}});
        static_cast<Device*>(self)->Run(command);
    }

    static void Frame(void* self) {
        auto& device = *static_cast<Device*>(self);
        device.http_->Pump();
        device.AnswerFinished();
        device.storage_.Sync();
    }

private:
    struct Pending {
        int id;
        std::shared_ptr<dl::HttpRequest> request;
    };

    void Loaded(const dl::Status& loaded) {
        settings_ = std::make_unique<dl::SettingsStore>(dl::SettingsFile("/data"), log_);
        dl_take_commands(&Device::Command, this);
        emscripten_set_main_loop_arg(&Device::Frame, this, 0, false);
        Answer(loaded ? json{{"loaded", true}} : json{{"loaded", false}, {"error", loaded.error().message}});
    }

    void Run(const json& command) {
        const std::string verb = command.value("do", "");
        if (verb == "http") {
            dl::HttpRequestDesc desc;
            desc.method = command.value("method", "GET");
            desc.url = command.value("url", "");
            desc.body = command.value("body", "");
            for (const auto& header : command.value("headers", json::array())) {
                desc.headers.emplace_back(header.at(0).get<std::string>(), header.at(1).get<std::string>());
            }
            desc.timeoutSeconds = command.value("timeout", 30.0f);
            desc.maxResponseBytes = command.value("max", desc.maxResponseBytes);
            pending_.push_back({command.value("id", 0), http_->Send(desc)});
            AnswerFinished();
        } else if (verb == "reset-http") {
            http_.reset();
            AnswerFinished();
            http_ = std::make_unique<dl::WebHttpClient>(log_);
        } else if (verb == "open") {
            browser_.Open(command.value("url", ""));
        } else if (verb == "save") {
            const auto bytes = command.value("bytes", std::vector<std::uint8_t>{});
            auto done = [](const std::optional<std::string>& error) {
                Answer({{"saved", !error}, {"error", error.value_or("")}});
            };
            if (command.value("image", false)) {
                (void)gallery_.SaveImage(bytes, "Dressloft", command.value("name", ""), done);
            } else {
                (void)gallery_.SaveFile(bytes, "Dressloft", command.value("name", ""), done);
            }
        } else if (verb == "share") {
            const std::string path = command.value("path", "");
            const auto bytes = command.value("bytes", std::vector<std::uint8_t>{});
            if (auto written = dl::WriteFileAtomic(path, bytes); !written) log_.Write(written.error().message);
            const dl::ShareOutcome outcome =
                share_.Share({{path}, command.value("subject", ""), command.value("text", "")});
            Answer({{"shared", outcome == dl::ShareOutcome::Offered      ? "offered"
                               : outcome == dl::ShareOutcome::Downloaded ? "downloaded"
                                                                         : "failed"}});
        } else if (verb == "set") {
            const std::string key = command.value("key", "");
            for (const auto& value : command.value("values", json::array())) {
                settings_->SetString(key, value.get<std::string>());
                if (auto saved = settings_->Save(); !saved) log_.Write(saved.error().message);
                storage_.Sync();
            }
            Answer({{"set", key}});
        } else if (verb == "get") {
            const std::string key = command.value("key", "");
            Answer({{"key", key}, {"value", settings_->GetString(key, "")}});
        } else {
            Answer({{"unknown", command.dump()}});
        }
    }

    void AnswerFinished() {
        std::erase_if(pending_, [](const Pending& pending) {
            const dl::HttpRequest& request = *pending.request;
            if (!request.IsDone()) return false;
            Answer({{"id", pending.id},
                    {"status", request.status()},
                    {"error", request.errorText()},
                    {"body", request.response()}});
            return true;
        });
    }

    dl::Log log_{std::make_shared<ConsoleSink>()};
    std::unique_ptr<dl::WebHttpClient> http_ = std::make_unique<dl::WebHttpClient>(log_);
    dl::WebBrowser browser_{log_};
    dl::WebGallery gallery_{log_};
    dl::WebShareSheet share_{log_};
    dl::WebStorage storage_{"/data"};
    std::unique_ptr<dl::SettingsStore> settings_;
    std::vector<Pending> pending_;
};

}  // namespace

int main() {
    // Lives as long as the page.
    new Device();
    return 0;
}
