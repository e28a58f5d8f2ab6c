#pragma once

class ZBehaviourTree;

// Told about a behaviour tree's life: its first tick, completion, restart, pause and resume.
class IBTTreeListener {
public:
    virtual ~IBTTreeListener() = default;
    virtual void OnStart(ZBehaviourTree& tree) = 0;
    virtual void OnComplete(ZBehaviourTree& tree) = 0;
    virtual void OnRestart(ZBehaviourTree& tree) = 0;
    virtual void OnPause(ZBehaviourTree& tree) = 0;
    virtual void OnResume(ZBehaviourTree& tree) = 0;
};
