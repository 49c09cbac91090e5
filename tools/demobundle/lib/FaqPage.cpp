/*
 * Packs one self-contained HTML page, with its style sheet inline, into the bundle as a single
 * file entry handed straight to the writer.
 */
#include "tools/demobundle/lib/FaqPage.h"

#include "tools/respack/lib/BundleWriter.h"

namespace demobundle {

void addFaqPage(respack::BundleWriter& out) {
    // Wider than the screen on purpose: the screen shrinks it to fit.
    static const char kPage[] =
        "<!DOCTYPE html>\n<html><head><meta charset=\"UTF-8\"><title>常见问题</title>"
        "<style>body{width:640px;margin:0;padding:12px;font-family:sans-serif;font-size:18px;background:#eef6ff}"
        "h1{font-size:24px;color:#1d4f8a}h2{font-size:19px;color:#333;margin:14px 0 4px}p{margin:4px 0}</style>"
        "</head><body><h1 id=\"faq\">常见问题</h1>"
        "<h2>怎样让动物长得更快？</h2><p>按时喂食、清扫牧场，动物心情好时成长更快。</p>"
        "<h2>金币有什么用？</h2><p>金币可以在商店购买饲料、动物和装饰，也可以报名参加比赛。</p>"
        "<h2>怎样添加好友？</h2><p>在好友页面点击查找牧友，输入对方的昵称或编号即可。</p>"
        "<h2>忘记密码怎么办？</h2><p>请在登录页面选择找回密码，或联系客服。</p>"
        "</body></html>\n";
    // The page declares UTF-8 in its own meta tag, so the literal goes in as it stands, without
    // the GBK step of the text table.
    out.addFile("login_res/index.html", kPage);
}

} // namespace demobundle
