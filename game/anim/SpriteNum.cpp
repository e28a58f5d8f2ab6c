/*
 * Splits a number into tens and units and shows them as sprites, next to an optional plain text.
 * The text takes any int, while the images need both digits to index the sprite list.
 */
#include "game/anim/SpriteNum.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/util/GameDebug.h"
#include "game/util/StringFormat.h"

VR_REGISTER_COMPONENT(SpriteNum);

void SpriteNum::Describe(vr::TypeBuilder<SpriteNum>& t) {
    t.field("numText", &SpriteNum::numText)
        .field("numsSprite", &SpriteNum::numsSprite)
        .field("decadeImage", &SpriteNum::decadeImage)
        .field("unitImage", &SpriteNum::unitImage);
}

void SpriteNum::ShowValue(int value) {
    m_Num = value;
    if (numText) numText->setText(std::to_string(value));
    if (!decadeImage && !unitImage) return;
    // 47 gives 4 and 7; 7 gives 0 and 7, so the tens image shows a zero.
    const int decade = value / 10, unit = value % 10;
    const int count = static_cast<int>(numsSprite.size());
    // Negative digits are as far off the sprite list as large ones.
    if (decade < 0 || unit < 0 || decade >= count || unit >= count) {
        GameDebug::LogError(StringFormat::Format("decade>= numsSprite.Length   decade:{0}  unit:{1}", decade, unit));
        // The number and the text are already updated here; the images keep their earlier digits.
        return;
    }
    if (decadeImage) decadeImage->setSprite(numsSprite[decade]);
    if (unitImage) unitImage->setSprite(numsSprite[unit]);
}
