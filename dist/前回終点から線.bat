REM 前回の終点から指示した点へ線を引く（k274）
REM #jww
REM #cd
REM #1 線の終点を指示してください (L)free (R)Read
REM #e
@echo off
k274.exe /R2
