#include "game/shell/MGameUser.h"

#include "game/shell/MLocalUserData.h"
#include "game/util/GameDebug.h"
#include "game/util/StringFormat.h"
#include "game/util/TextForm.h"

std::unique_ptr<LocalUserData> MGameUser::GetLocalUserData() const { return MLocalUserData::User2Data(*this); }

void MGameUser::_Init(const LocalUserData& localUserData) {
    const auto* data = dynamic_cast<const MLocalUserData*>(&localUserData);
    if (!data) {
        GameDebug::LogError("MGameUser needs an MLocalUserData, got " + TextForm::TypeName(typeid(localUserData)));
        return;
    }
    GameDebug::Log(StringFormat::Format("cur Role Id:{0}", data->curRoleId));
    m_CurRoleId = data->curRoleId;
}
