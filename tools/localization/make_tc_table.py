#!/usr/bin/env python3
"""Writes the traditional Chinese language table (TC.json) from the simplified one (CN.json).

Taiwan usage: a few words are replaced as a whole first (视频 -> 影片, 网络 -> 網路, ...), then
every character is converted through the table below. Every Han character of CN.json must be
listed either in TO_TRADITIONAL or in SAME, so a new text cannot slip through half converted:
the tool stops and names the characters it does not know.

    tools/localization/make_tc_table.py [--check]

--check only compares the result with the TC.json on disk (for CI).
"""
import json
import pathlib
import sys

TABLES = pathlib.Path(__file__).resolve().parents[2] / "assets/Data/Shared/Localization"

# Language names are shown in their own script.
KEEP_KEYS = {"language_cn", "language_en", "language_tc"}

WORDS = {
    "视频": "影片",
    "网络": "網路",
    "设置": "設定",
    "屏幕": "螢幕",
    "热身": "暖身",
    "主页": "專頁",
    "退出游戏": "離開遊戲",
    "连接失败": "連線失敗",
    "字符": "字元",
    "里": "裡",
    "加载": "載入",
}

TO_TRADITIONAL = dict(zip(
    "为举乐买亏亚们会伤体关内准几击别动励双发后吗启坚墙壮备复头奖对币并开弹强态戏战扫择挡挥换攒敌数断无时机杠来松样检横汉没测游满点热状现确离积签简终绊经绕给络绩网胜脚节获袭视让记设评试语请败质购赢轻过运还这进远连选钟铃锁错锤长门阶页顶领频饮载暂继续",
    "為舉樂買虧亞們會傷體關內準幾擊別動勵雙發後嗎啟堅牆壯備復頭獎對幣並開彈強態戲戰掃擇擋揮換攢敵數斷無時機槓來鬆樣檢橫漢沒測遊滿點熱狀現確離積簽簡終絆經繞給絡績網勝腳節獲襲視讓記設評試語請敗質購贏輕過運還這進遠連選鐘鈴鎖錯錘長門階頁頂領頻飲載暫繼續",
))

SAME = set(
    "一三上下不中主久也了人以位低住你使保倍倒值健免入全再出分切列利到制前力功十升卡去取受可台右吃名向吧含吸吹呼和品哦商喝回在地圾均坐垃堡壁多大天太失奏奔好始子字完官定小少就屏左己已幅幕店康彩很得心快恢息慢成我才打把持按挑接控提摔撞播攻放效文料新方日早明星是普更最有未本板果查次步段每水求消滑物狂猛玩瓶生用疼病白百的直看睡碎示神秒稍空站符第箱簧精糖繁置能自菜蔬蛋衡表要解言走起越足跑路跳踩身返退通速避都重金降需震音食首體高他其加停存度"
    "專影片螢暖裡離開遊戲網路設定頁連線失敗字元載入"  # already traditional, from WORDS
)


def is_han(c):
    return "\u4e00" <= c <= "\u9fff"


def replace_words(text):
    for simplified, traditional in WORDS.items():
        text = text.replace(simplified, traditional)
    return text


def convert(text):
    return "".join(TO_TRADITIONAL.get(c, c) for c in replace_words(text))


def main():
    cn = json.loads((TABLES / "CN.json").read_text(encoding="utf-8"))
    unknown = sorted({c for key, text in cn.items() if key not in KEEP_KEYS
                      for c in replace_words(text) if is_han(c) and c not in TO_TRADITIONAL and c not in SAME})
    if unknown:
        sys.exit("characters without a known traditional form: " + "".join(unknown))
    tc = {key: text if key in KEEP_KEYS else convert(text) for key, text in cn.items()}
    out = json.dumps(tc, ensure_ascii=False, indent=2) + "\n"
    target = TABLES / "TC.json"
    if "--check" in sys.argv[1:]:
        if target.read_text(encoding="utf-8") != out:
            sys.exit("TC.json is out of date: run tools/localization/make_tc_table.py")
        return
    target.write_text(out, encoding="utf-8")


if __name__ == "__main__":
    main()
