#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Guard.h"

class FSMState;

// A small finite-state machine stepped by its owner with a delta time. It owns its states:
// pointers to them are valid until Delete() or the machine's end, so keep none past either.
class FSMController {
public:
    static constexpr int SignNone = -1;

    FSMController() = default;
    virtual ~FSMController();
    FSMController(const FSMController&) = delete;
    FSMController& operator=(const FSMController&) = delete;

    // Makes a state of this machine, T(machine, args...), registered at once.
    template <class T, class... Args>
    T* CreateState(Args&&... args) {
        auto state = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T* made = state.get();
        AddState(std::move(state));
        return made;
    }
    void SetDefaultState(FSMState* state) { m_DefaultState = state; }
    FSMState* defaultState() const { return m_DefaultState; }

    // The pending input sign; it stays until a transition or ResetSign clears it.
    void InputSign(int sign, std::string_view /*logName*/ = {}) { m_Sign = sign; }
    void ResetSign() { m_Sign = SignNone; }
    int sign() const { return m_Sign; }

    void Update(float deltaTime);
    // Switches now: the old state's OnExit, then the target's OnEnter, then OnStateChange.
    // An empty or foreign target is refused with an error.
    void SetCurState(FSMState* targetState);
    // Drops every state. Called from inside a step or switch, the states go at its end.
    virtual void Delete();

    const std::vector<std::unique_ptr<FSMState>>& allStates() const { return m_AllStates; }
    FSMState* curState() const { return m_CurState; }

protected:
    virtual void _Update(float deltaTime);
    virtual void _LateUpdate(float /*deltaTime*/) {}
    virtual void OnStateChange(FSMState* /*preState*/, FSMState* /*curAction*/) {}

    // Runs a state hook guarded: a throw is logged and the sequence goes on.
    template <class F>
    static void RunHook(const char* hook, const FSMState* state, F&& f) {
        vr::guarded([&] { return HookFailure(hook, state); }, std::forward<F>(f));
    }
    static std::string HookFailure(const char* hook, const FSMState* state);

private:
    class BusyScope;

    void AddState(std::unique_ptr<FSMState> state);
    bool Owns(const FSMState* state) const;

    std::vector<std::unique_ptr<FSMState>> m_AllStates;
    std::vector<std::unique_ptr<FSMState>> m_Dropped; // deleted while busy, freed after it
    FSMState* m_CurState = nullptr;
    FSMState* m_DefaultState = nullptr;
    int m_Sign = 0;
    int m_BusyDepth = 0;
};
