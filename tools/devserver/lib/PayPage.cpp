/*
 * Serves a static HTML page that shows back the login name taken from the query, escaped for HTML,
 * and changes no server state.
 */
#include "tools/devserver/lib/PayPage.h"

#include "tools/devserver/lib/DevServer.h"
#include "tools/devserver/lib/RecordedRequest.h"
#include "tools/devserver/lib/Reply.h"
#include "tools/respack/lib/XmlText.h"

namespace devserver {

std::string PayPage::html(const std::string& loginName) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Qv豆充值</title></head>\n"
           "<body><h1>Qv豆充值</h1><p>充值账号：<span id=\"account\">" +
           respack::xmlEscape(loginName) + "</span></p><p>本地服务器不收费，此页面只显示账号。</p></body></html>\n";
}

void PayPage::install(DevServer& server, const std::string& path) {
    server.setPathHandler(path, [](const RecordedRequest& r) {
        Reply reply = Reply::raw(html(r.value("N")));
        // The page holds Chinese text in UTF-8, so the header names the same charset as the meta
        // tag.
        reply.contentType = "text/html; charset=UTF-8";
        return reply;
    });
}

} // namespace devserver
