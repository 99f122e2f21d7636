REM 他の作者の形式: 文字入力と知らない指示
REM #jw
REM #hf
REM #ht2
REM #zs
REM #gn
REM #2ln 線を指示
REM #1 基準点
REM #c 文字列を入力
REM #c 倍率/_/倍率
REM #qq 知らない指示
REM #e
@echo off
> JWC_TEMP.TXT echo ch 0 0 1 0 "%1
>> JWC_TEMP.TXT echo lc%2
>> JWC_TEMP.TXT echo 0 0 5 5
