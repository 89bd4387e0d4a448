/*
 * Turns byte spans into browser File objects and either offers them to the share sheet or clicks a
 * temporary link for each. Both public calls go through Offer(), which flattens the files into
 * four parallel arrays that the script reads straight from program memory. The script's integer
 * answer becomes an error, or a flag telling whether the files downloaded.
 */
#include "platform/web/WebDownload.h"

#include <emscripten.h>

#include <string_view>
#include <vector>

namespace dl {

namespace {

// Shares (share != 0) or downloads `count` files: data[i] and sizes[i] are
// the bytes, names[i] and types[i] the file name and MIME type. Returns 0
// when they were offered to the share sheet, 2 when they download; writes
// the reason to `out` and returns 1 when the page could not start either.
EM_JS(int, dl_offer_files,
      (int share, const std::uint8_t* const* data, const std::size_t* sizes, const char* const* names,
       const char* const* types, int count, const char* title, const char* text, char* out, int outSize),
      {
          try {
              const files = [];
              for (let i = 0; i < count; i++) {
                  // Pointers and sizes are 4 bytes wide here, so shifting a byte address right by
                  // 2 gives its HEAPU32 index: with data = 4096 and i = 1 this reads index 1025,
                  // the word at address 4100.
                  const at = HEAPU32[(data >> 2) + i];
                  // slice() copies, so the File stays intact when the program later reuses its
                  // memory or the heap grows.
                  const bytes = HEAPU8.slice(at, at + HEAPU32[(sizes >> 2) + i]);
                  files.push(new File([bytes], UTF8ToString(HEAPU32[(names >> 2) + i]),
                                      {type : UTF8ToString(HEAPU32[(types >> 2) + i])}));
              }
              const download = () => {
                  for (const file of files) {
                      const url = URL.createObjectURL(file);
                      const link = document.createElement("a");
                      link.href = url;
                      link.download = file.name;
                      link.rel = "noopener";
                      document.body.appendChild(link);
                      link.click();
                      link.remove();
                      // The download reads the Blob after the click returns.
                      setTimeout(() => URL.revokeObjectURL(url), 60000);
                  }
              };
              if (share && navigator.canShare && navigator.canShare({files})) {
                  // The promise settles after 0 has been returned, so a late refusal can only be
                  // handled here; both strings are decoded before the call returns, while their
                  // pointers are still valid.
                  navigator.share({files, title : UTF8ToString(title), text : UTF8ToString(text)}).catch((e) => {
                      if (e.name === "AbortError") return;
                      console.error("share: " + e.message + "; downloading instead");
                      try {
                          // The outer try has been left by the time this runs, so an exception
                          // needs its own catch.
                          download();
                      } catch (e2) {
                          console.error("share: cannot download: " + e2.message);
                      }
                  });
                  return 0;
              }
              download();
              return 2;
          } catch (e) {
              // Cuts the message to outSize bytes, terminator included: at most 255 bytes of text
              // for Offer()'s buffer.
              stringToUTF8(String(e.message || e), out, outSize);
              return 1;
          }
      });

// Whether the files download (rather than go to the share sheet).
Result<bool> Offer(bool share, std::span<const WebFile> files, const std::string& subject, const std::string& text) {
    // These arrays only borrow from `files`, index by index, which is enough because the script
    // copies everything before it returns.
    std::vector<const std::uint8_t*> data;
    std::vector<std::size_t> sizes;
    std::vector<const char*> names;
    std::vector<const char*> types;
    for (const WebFile& file : files) {
        data.push_back(file.bytes.data());
        sizes.push_back(file.bytes.size());
        names.push_back(file.name.c_str());
        types.push_back(file.type.c_str());
    }
    char reason[256] = {};
    const int offered = dl_offer_files(share ? 1 : 0, data.data(), sizes.data(), names.data(), types.data(),
                                       static_cast<int>(files.size()), subject.c_str(), text.c_str(), reason,
                                       sizeof reason);
    if (offered == 1) return Error{reason};
    return offered == 2;
}

}  // namespace

Status DownloadFiles(std::span<const WebFile> files) {
    if (auto offered = Offer(false, files, {}, {}); !offered) return offered.error();
    return {};
}

Result<bool> ShareFiles(std::span<const WebFile> files, const std::string& subject, const std::string& text) {
    return Offer(true, files, subject, text);
}

bool IsDownloadName(const std::string& name) {
    // The explicit length 3 keeps the NUL in the set of refused characters; without it the view
    // would end after the backslash.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

}  // namespace dl
