#include "tools/devserver/lib/PayPage.h"

#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/RecordedRequest.h"
#include "tools/devserver/lib/Reply.h"

namespace devserver {
namespace {

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

std::string PayPage::html(const std::string& loginName) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Qv豆充值</title></head>\n"
           "<body><h1>Qv豆充值</h1><p>充值账号：<span id=\"account\">" +
           escaped(loginName) + "</span></p><p>本地服务器不收费，此页面只显示账号。</p></body></html>\n";
}

void PayPage::install(DevServer& server, const std::string& path) {
    server.setPathHandler(path, [](const RecordedRequest& r) {
        Reply reply = Reply::raw(html(r.value("N")));
        reply.contentType = "text/html; charset=UTF-8";
        return reply;
    });
}

} // namespace devserver
