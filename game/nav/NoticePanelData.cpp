/*
 * Fills in one notice. The constructors are shorthands that delegate to fuller ones until Init
 * assigns all the fields; the shorter the form, the more comes from defaults: a self-closing
 * dialog, no cancel button, a localised title and button text. Strings and callbacks are taken by
 * value and moved along the chain.
 */
#include "game/nav/NoticePanelData.h"

#include "game/util/Localization.h"

NoticePanelData::NoticePanelData(std::string title, std::string content, std::string secondContent,
                                 std::string confirmTxt, std::string cancelTxt, Callback onConfirm, Callback onCancel) {
    Init(std::move(title), std::move(content), std::move(secondContent), std::move(confirmTxt), std::move(cancelTxt),
         std::move(onConfirm), std::move(onCancel), true, false);
}

NoticePanelData::NoticePanelData(std::string title, std::string content, std::string confirmTxt, std::string cancelTxt,
                                 Callback onConfirm, Callback onCancel)
    : NoticePanelData(std::move(title), std::move(content), std::move(confirmTxt), std::move(cancelTxt),
                      std::move(onConfirm), std::move(onCancel), true) {}

// Has seven parameters like the first constructor; the fifth tells them apart, a string there and
// a callback here.
NoticePanelData::NoticePanelData(std::string title, std::string content, std::string confirmTxt, std::string cancelTxt,
                                 Callback onConfirm, Callback onCancel, bool selfClose) {
    Init(std::move(title), std::move(content), {}, std::move(confirmTxt), std::move(cancelTxt), std::move(onConfirm),
         std::move(onCancel), selfClose, false);
}

// The empty cancel text is what makes this a notice with one button, as NoticePanel hides the left
// button for it.
NoticePanelData::NoticePanelData(std::string title, std::string content, std::string btnTxt, Callback onConfirm)
    : NoticePanelData(std::move(title), std::move(content), std::move(btnTxt), {}, std::move(onConfirm), {}, true) {}

NoticePanelData::NoticePanelData(std::string content, Callback onConfirm)
    : NoticePanelData(Localization::instance().GetValue("news"), std::move(content),
                      Localization::instance().GetValue("confirm"), std::move(onConfirm)) {}

// The callback type is spelled out because a bare {} could select the bool overload, which
// delegates back to this one.
NoticePanelData::NoticePanelData(std::string content) : NoticePanelData(std::move(content), Callback{}) {}

NoticePanelData::NoticePanelData(std::string content, bool onlyMessage) : NoticePanelData(std::move(content)) {
    // Set after the delegation, since Init has just written false. Title and button text are
    // filled in as well, but NoticePanel hides both for a message.
    onlyMsg = onlyMessage;
}

void NoticePanelData::Init(std::string title_, std::string content_, std::string secondContent_,
                           std::string confirmTxt, std::string cancelTxt, Callback onConfirm_, Callback onCancel_,
                           bool selfClose_, bool onlyMsg_) {
    title = std::move(title_);
    content = std::move(content_);
    secondContent = std::move(secondContent_);
    // Confirm goes to the right button and cancel to the left, matching the sides NoticePanel
    // reads.
    btnRightTxt = std::move(confirmTxt);
    btnLeftTxt = std::move(cancelTxt);
    onConfirm = std::move(onConfirm_);
    onCancel = std::move(onCancel_);
    selfClose = selfClose_;
    onlyMsg = onlyMsg_;
}
