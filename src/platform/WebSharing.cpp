// Sharing on the page: the fragment of a link opened in the board's own tab,
// the browser's clipboard and its share sheet. Each is the browser's own
// API, called through emscripten::val while Qt handles the click that asks
// for it: that comes at once after the browser's own pointer event, while
// the browser still counts the user's gesture (its "transient activation"),
// which the clipboard and the share sheet require. Their answers come back
// later, as promises settle, through the functions bound below.
#include "Platform.h"

#include <QString>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <functional>
#include <string>
#include <utility>

namespace {

using emscripten::val;

bool isObject(const val &v)
{
    return !v.isNull() && v.typeOf().as<std::string>() == "object";
}

std::function<void(const QString &)> fragmentChanged;
// The copy and the share under way; a later one takes the place of one
// that the browser has not answered yet.
std::function<void(bool)> copyAnswer;
std::function<void()> shareFailure;

void hashChanged(val)
{
    const QString fragment = Platform::openingFragment();
    if (fragmentChanged && !fragment.isEmpty())
        fragmentChanged(fragment);
}

void answerCopy(bool copied)
{
    if (auto done = std::exchange(copyAnswer, {}))
        done(copied);
}

void clipboardTookIt(val)
{
    answerCopy(true);
}

void clipboardRefused(val)
{
    answerCopy(false);
}

// Closed by the user without choosing: nothing failed.
void shareEnded(val error)
{
    auto failed = std::exchange(shareFailure, {});
    if (failed && !(isObject(error) && error["name"].as<std::string>() == "AbortError"))
        failed();
}

void shareDone(val)
{
    shareFailure = {};
}

// The asynchronous clipboard exists on secure pages only (https, or the
// machine's own address).
bool asyncClipboard()
{
    const val clipboard = val::global("navigator")["clipboard"];
    return val::global("window")["isSecureContext"].as<bool>() && isObject(clipboard)
           && clipboard["writeText"].typeOf().as<std::string>() == "function";
}

// A page served over plain http still copies the old way: a text selected
// in a field of its own, within the click.
bool copiedThroughASelection(const std::string &text)
{
    val document = val::global("document");
    val before = document["activeElement"];
    val field = document.call<val>("createElement", std::string("textarea"));
    field.set("value", text);
    field.call<void>("setAttribute", std::string("readonly"), std::string(""));
    val style = field["style"];
    style.set("position", std::string("fixed"));
    style.set("top", std::string("0"));
    style.set("left", std::string("0"));
    style.set("opacity", std::string("0"));
    document["body"].call<void>("appendChild", field);
    field.call<void>("select");
    const bool copied = document.call<bool>("execCommand", std::string("copy"));
    field.call<void>("remove");
    // The keys go back to the board.
    if (isObject(before) && before["focus"].typeOf().as<std::string>() == "function") {
        val options = val::object();
        options.set("preventScroll", true);
        before.call<void>("focus", options);
    }
    return copied;
}

} // namespace

EMSCRIPTEN_BINDINGS(board_sharing)
{
    emscripten::function("heikousenHashChanged", &hashChanged);
    emscripten::function("heikousenClipboardTookIt", &clipboardTookIt);
    emscripten::function("heikousenClipboardRefused", &clipboardRefused);
    emscripten::function("heikousenShareEnded", &shareEnded);
    emscripten::function("heikousenShareDone", &shareDone);
}

namespace Platform {

void onFragmentChanged(std::function<void(const QString &)> changed)
{
    if (!fragmentChanged)
        val::global("window").call<void>("addEventListener", std::string("hashchange"),
                                         val::module_property("heikousenHashChanged"));
    fragmentChanged = changed ? std::move(changed) : [](const QString &) {};
}

void copyLink(const QString &link, std::function<void(bool)> done)
{
    const std::string text = link.toStdString();
    if (asyncClipboard()) {
        copyAnswer = std::move(done);
        val::global("navigator")["clipboard"]
            .call<val>("writeText", text)
            .call<val>("then", val::module_property("heikousenClipboardTookIt"),
                       val::module_property("heikousenClipboardRefused"));
        return;
    }
    const bool copied = copiedThroughASelection(text);
    if (done)
        done(copied);
}

bool sharesLinks()
{
    const val navigator = val::global("navigator");
    if (navigator["share"].typeOf().as<std::string>() != "function")
        return false;
    if (navigator["canShare"].typeOf().as<std::string>() != "function")
        return true;
    val data = val::object();
    data.set("url", val::global("location")["href"]);
    return navigator.call<bool>("canShare", data);
}

void shareLink(const QString &title, const QString &link, std::function<void()> failed)
{
    val data = val::object();
    data.set("title", title.toStdString());
    data.set("url", link.toStdString());
    shareFailure = std::move(failed);
    val::global("navigator")
        .call<val>("share", data)
        .call<val>("then", val::module_property("heikousenShareDone"),
                   val::module_property("heikousenShareEnded"));
}

} // namespace Platform
