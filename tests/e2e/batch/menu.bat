@REM 線と円 (メニュー付き)
@rem #JWW
@REM #cd
@REM #hm 作図|線|円|連続線|
@REM #:1
@REM #1 始点
@REM #2 終点
@REM #:2
@REM #1 中心点
@REM #c 半径を入力/_/半径
@REM #:3
@REM #1 始点
@REM #2 次の点
@REM #99#
@REM #E
@echo off
goto %1
:1
> JWC_TEMP.TXT echo lg0
>> JWC_TEMP.TXT echo 0 0 10 10
goto end
:2
> JWC_TEMP.TXT echo ci 0 0 %2
goto end
:3
copy JWC_TEMP.TXT seen.txt > nul
> JWC_TEMP.TXT echo pt 1 1
:end
