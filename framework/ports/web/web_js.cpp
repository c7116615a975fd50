// The bodies of the calls into the page half (web_js.h), and its start.
#include "web_js.h"

#include "web_protocol.h"

#include <algorithm>
#include <cstdlib>

// Bridges C++ to the page's fwWeb object, with helpers that start it and take its strings back.
// Text goes out as UTF-8 pointers, which the bodies decode during the call, so the caller's buffer
// need not outlive it. Text coming back is a fresh block in the module's memory that the caller
// must free, which TakeString and TakeLines do. Windows and controls are named to the page by
// integers, and modal windows by a token, which later fetches the path chosen in a file dialog.
EM_JS(void, fw_web_start, (const char* protocol), { fwWeb.start(JSON.parse(UTF8ToString(protocol))); });
// Suspends the C++ caller until the page's promise settles, which lets the browser handle events
// meanwhile. The module must be linked with support for such suspension.
EM_ASYNC_JS(void, fw_web_wait, (), { await fwWeb.wait(); });
// out is an address in the module's memory that is handed to the page as it is.
EM_JS(int, fw_web_next, (void* out), { return fwWeb.next(out); });

EM_JS(void, fw_web_create, (int dlg, int owner, const char* caption, int w, int h),
      { fwWeb.createDialog(dlg, owner, UTF8ToString(caption), w, h); });
EM_JS(void, fw_web_control,
      (int dlg, int c, int id, int kind, int x, int y, int w, int h, int align, const char* name),
      { fwWeb.createControl(dlg, c, id, kind, x, y, w, h, align, UTF8ToString(name)); });
// The pixels are passed as an address, not copied here, so they must stay valid during the call.
EM_JS(void, fw_web_icon, (int c, int w, int h, const void* rgba), { fwWeb.setIcon(c, w, h, rgba); });
EM_JS(void, fw_web_show, (int dlg), { fwWeb.showDialog(dlg); });
EM_JS(void, fw_web_destroy, (int dlg), { fwWeb.destroyDialog(dlg); });
EM_JS(void, fw_web_set_text, (int w, const char* text), { fwWeb.setText(w, UTF8ToString(text)); });
// Strings from the page are copied into the module's memory (fwWeb.toModule).
EM_JS(char*, fw_web_read_text, (int w), { return fwWeb.toModule(fwWeb.readText(w)); });
EM_JS(void, fw_web_numeric, (int w), { fwWeb.setNumeric(w); });
// !! turns the C int into a real JavaScript boolean.
EM_JS(void, fw_web_enable, (int w, int on), { fwWeb.setEnabled(w, !!on); });
EM_JS(void, fw_web_visible, (int w, int on), { fwWeb.setVisible(w, !!on); });
EM_JS(void, fw_web_focus, (int w), { fwWeb.focus(w); });
EM_JS(void, fw_web_select_all, (int w), { fwWeb.selectAll(w); });
// Whatever the page returns is narrowed to 1 or 0.
EM_JS(int, fw_web_blit, (int dlg, int x, int y, int w, int h, const void* rgba),
      { return fwWeb.blit(dlg, x, y, w, h, rgba) ? 1 : 0; });
EM_JS(void, fw_web_menu, (int dlg, const char* items, int x, int y),
      { fwWeb.systemMenu(dlg, UTF8ToString(items), x, y); });
EM_JS(void, fw_web_accept_files, (int dlg, int on, const char* loading),
      { fwWeb.acceptFiles(dlg, !!on, UTF8ToString(loading)); });

// A timer is set with its window, dialog and id, but killed by window and id alone.
EM_JS(void, fw_web_set_timer, (int w, int dlg, int id, int ms), { fwWeb.setTimer(w, dlg, id, ms); });
EM_JS(void, fw_web_kill_timer, (int w, int id), { fwWeb.killTimer(w, id); });

EM_JS(void, fw_web_message_box, (int token, const char* caption, const char* text, int type, int dismissed),
      { fwWeb.messageBox(token, UTF8ToString(caption), UTF8ToString(text), type, dismissed); });
EM_JS(void, fw_web_file_dialog,
      (int token, const char* title, const char* accept, const char* folder, const char* loading), {
          fwWeb.fileDialog(token, UTF8ToString(title), UTF8ToString(accept), UTF8ToString(folder),
                           UTF8ToString(loading));
      });
// The result belongs to the caller; TakeString copies and frees it.
EM_JS(char*, fw_web_chosen_path, (int token), { return fwWeb.toModule(fwWeb.takeChosen(token)); });
EM_JS(void, fw_web_help, (int token, const char* caption, const char* page, const char* close),
      { fwWeb.help(token, UTF8ToString(caption), UTF8ToString(page), UTF8ToString(close)); });

// HEAP32 is indexed in 4-byte steps, so the address is divided by four: out at 1024 fills elements
// 256 and 257. out must therefore be aligned and have room for two ints, width first.
EM_JS(void, fw_web_measure, (const char* text, int* out), {
    var m = fwWeb.measure(UTF8ToString(text));
    HEAP32[out >> 2] = m.width;
    HEAP32[(out >> 2) + 1] = m.height;
});
// mask is the caller's buffer, passed by address for the page to use.
EM_JS(void, fw_web_rasterise, (const char* text, int w, int h, std::uint8_t* mask),
      { fwWeb.rasterise(UTF8ToString(text), w, h, mask); });

EM_JS(char*, fw_web_arguments, (), { return fwWeb.toModule(fwWeb.programArguments()); });
EM_JS(char*, fw_web_languages, (), { return fwWeb.toModule(fwWeb.languages()); });
EM_JS(void, fw_web_ended, (int rc), { fwWeb.ended(rc); });

namespace fw::web {

// An EM_JS body is linked in only with a function of its object file that
// the program uses: the port's factory calls this one, so all of them come.
void StartPage()
{
    // The temporary JSON string lives until the call returns, and the body has decoded it by then.
    fw_web_start(ProtocolJson().c_str());
}

std::string TakeString(char* p)
{
    // A null pointer reads as an empty string, and freeing it does nothing. The copy must be made
    // before the block is freed, and p must not be used afterwards.
    std::string s = p ? p : "";
    std::free(p);
    return s;
}

std::vector<std::string> TakeLines(char* p)
{
    const std::string text = TakeString(p);
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        // With no newline left, find gives npos and min cuts it to the size, so a last line
        // without a newline counts too. Empty lines are dropped: "en\n\nde" gives "en" and "de".
        const std::size_t end = std::min(text.find('\n', at), text.size());
        if (end > at)
            lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

}  // namespace fw::web
