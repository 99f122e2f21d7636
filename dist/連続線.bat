REM 指示した点を順に結ぶ連続線（k274）
REM #jww
REM #cd
REM #1 始点を指示してください (L)free (R)Read
REM #2 次の点を指示してください (L)free (R)Read
REM #99#
REM #e
@echo off
k274.exe /R1
