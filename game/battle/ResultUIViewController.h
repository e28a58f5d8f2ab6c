#pragma once
#include <memory>

#include "game/battle/PersonalResultPanelData.h"
#include "game/nav/ViewController.h"

// The result display opened when a level ends. It keeps what it is given; the result screen
// proper builds on it.
class ResultUIViewController : public ViewController {
    VR_COMPONENT(ResultUIViewController, ViewController)
public:
    ResultUIViewController() = default;
    ResultUIViewController(const ResultUIViewController& other) : ViewController(other), m_Data(other.m_Data) {}

    virtual void SetData(std::unique_ptr<PersonalResultPanelData> data) { m_Data = std::move(data); }
    const PersonalResultPanelData* data() const { return m_Data.get(); }

protected:
    std::shared_ptr<PersonalResultPanelData> m_Data;
};
