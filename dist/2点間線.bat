REM ２点間に線を引く（k274）
REM #jww
REM #cd
REM #1 始点を指示してください (L)free (R)Read
REM #2 終点を指示してください (L)free (R)Read
REM #e
@echo off
k274.exe /R0
