// Every call into the page half (fwWeb, fw_web.js); their
// bodies are in web_js.cpp. Windows go by their address in the module;
// strings the page returns are allocated in the module (TakeString frees
// them).
#pragma once

#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

namespace fw::web {

// Hands the page the protocol's table; before any other call.
void StartPage();
// A string the page returned, freed.
std::string TakeString(char* p);
// The non-empty lines of a string the page returned, freed.
std::vector<std::string> TakeLines(char* p);

}  // namespace fw::web

extern "C" {

// The one asynchronous wait: returns once an event is queued.
void fw_web_wait() EM_IMPORT(__asyncjs__fw_web_wait);
// Takes the oldest event into out (a web::PageEvent); 0 when none is queued.
int fw_web_next(void* out) EM_IMPORT(fw_web_next);

// --- dialogs and their controls
void fw_web_create(int dlg, int owner, const char* caption, int w, int h) EM_IMPORT(fw_web_create);
void fw_web_control(int dlg, int c, int id, int kind, int x, int y, int w, int h, int align, const char* name)
    EM_IMPORT(fw_web_control);
// The image of an Icon control: w x h pixels, bytes R, G, B, A.
void fw_web_icon(int c, int w, int h, const void* rgba) EM_IMPORT(fw_web_icon);
void fw_web_show(int dlg) EM_IMPORT(fw_web_show);
void fw_web_destroy(int dlg) EM_IMPORT(fw_web_destroy);
void fw_web_set_text(int w, const char* text) EM_IMPORT(fw_web_set_text);
char* fw_web_read_text(int w) EM_IMPORT(fw_web_read_text);
void fw_web_numeric(int w) EM_IMPORT(fw_web_numeric);
void fw_web_enable(int w, int on) EM_IMPORT(fw_web_enable);
void fw_web_visible(int w, int on) EM_IMPORT(fw_web_visible);
void fw_web_focus(int w) EM_IMPORT(fw_web_focus);
void fw_web_select_all(int w) EM_IMPORT(fw_web_select_all);
// Nonzero when the canvas had been cleared (the browser lost and restored
// its context) before this picture came: the rest of it is gone too.
int fw_web_blit(int dlg, int x, int y, int w, int h, const void* rgba) EM_IMPORT(fw_web_blit);
void fw_web_menu(int dlg, const char* items, int x, int y) EM_IMPORT(fw_web_menu);
// Files dropped on the page come to the dialog as Drop events while on;
// loading: the note while a large one loads ("": the page's own).
void fw_web_accept_files(int dlg, int on, const char* loading) EM_IMPORT(fw_web_accept_files);

// --- timers on the page's clock
void fw_web_set_timer(int w, int dlg, int id, int ms) EM_IMPORT(fw_web_set_timer);
void fw_web_kill_timer(int w, int id) EM_IMPORT(fw_web_kill_timer);

// --- in-page modal windows: each ends with an Answer event for its token
void fw_web_message_box(int token, const char* caption, const char* text, int type, int dismissed)
    EM_IMPORT(fw_web_message_box);
// It offers the files of folder; loading as for fw_web_accept_files.
void fw_web_file_dialog(int token, const char* title, const char* accept, const char* folder, const char* loading)
    EM_IMPORT(fw_web_file_dialog);
char* fw_web_chosen_path(int token) EM_IMPORT(fw_web_chosen_path);
void fw_web_help(int token, const char* caption, const char* page, const char* close) EM_IMPORT(fw_web_help);

// --- text in the picture, by the page's font
// Measures text: out = {width, height} in whole pixels.
void fw_web_measure(const char* text, int* out) EM_IMPORT(fw_web_measure);
// Writes the text's coverage, w x h bytes from its top left, into mask.
void fw_web_rasterise(const char* text, int w, int h, std::uint8_t* mask) EM_IMPORT(fw_web_rasterise);

// The arguments the page gives the program (its command line), one a line.
char* fw_web_arguments() EM_IMPORT(fw_web_arguments);
// The user's preferred languages, most preferred first, one a line.
char* fw_web_languages() EM_IMPORT(fw_web_languages);
// The program ended with rc.
void fw_web_ended(int rc) EM_IMPORT(fw_web_ended);

}  // extern "C"
