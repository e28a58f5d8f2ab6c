/*
 * A pure interface: an implementer supplies all six handlers, and the virtual destructor allows
 * deletion through this type.
 */
#pragma once

// What the result panel's buttons reach.
class IResultSceneUI {
public:
    virtual ~IResultSceneUI() = default;
    virtual void OnClickAgain() = 0;
    virtual void OnClickSkip() = 0;
    virtual void OnClickAdMulti() = 0;
    virtual void OnClickNext() = 0;
    virtual void OnProgressAnimEnd() = 0;
    virtual void OnClickGoBack() = 0;
};
