REM ２点間に線を引く
REM #jww
REM #cd
REM #1 始点を指示してください (L)free (R)Read
REM #2 終点を指示してください
REM #e
@echo off
k274.exe /R0
