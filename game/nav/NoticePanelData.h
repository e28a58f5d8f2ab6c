#pragma once
#include <functional>
#include <string>

// What one notice shows: title, text, the two button texts and their reactions. The cancel
// button shows only with a text of its own.
struct NoticePanelData {
    using Callback = std::function<void()>;

    std::string title;
    std::string content;
    std::string secondContent; // carried, not shown
    std::string btnLeftTxt;
    std::string btnRightTxt;
    Callback onConfirm;
    Callback onCancel;
    bool selfClose = true;
    bool onlyMsg = false;

    NoticePanelData() = default;
    NoticePanelData(std::string title, std::string content, std::string secondContent, std::string confirmTxt,
                    std::string cancelTxt, Callback onConfirm, Callback onCancel);
    NoticePanelData(std::string title, std::string content, std::string confirmTxt, std::string cancelTxt,
                    Callback onConfirm, Callback onCancel);
    NoticePanelData(std::string title, std::string content, std::string confirmTxt, std::string cancelTxt,
                    Callback onConfirm, Callback onCancel, bool selfClose);
    // One button.
    NoticePanelData(std::string title, std::string content, std::string btnTxt, Callback onConfirm);
    // Titled "news" with a "confirm" button, in the current language.
    NoticePanelData(std::string content, Callback onConfirm);
    explicit NoticePanelData(std::string content);
    NoticePanelData(std::string content, bool onlyMsg);

    void Init(std::string title, std::string content, std::string secondContent, std::string confirmTxt,
              std::string cancelTxt, Callback onConfirm, Callback onCancel, bool selfClose, bool onlyMsg);
};
